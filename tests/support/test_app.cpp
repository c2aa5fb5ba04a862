/*
 * Runs commands of the program against scripted keys and a scratch folder, then reads back what
 * they left. Keys are queued on the terminal, Run calls the command until it returns or the keys
 * run out, and the screen readers then take their text from the console's cells. The file helpers
 * resolve names inside the temporary folder, and the record helpers go through the same encoding
 * in both directions, so tests can compare records instead of bytes.
 */
#include "support/test_app.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "console/failure.h"

void StringPrinter::Send(std::string_view bytes) {
    // Thrown before the append, so a failed send leaves output as it was.
    if (failWith) throw Failure{*failWith};
    output += bytes;
}

TempFolder::TempFolder() {
    std::random_device seed;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("quorvane-test-" + std::to_string(seed()));
        // create_directory returns false for a folder that already exists, so another number is
        // drawn; other errors throw at once.
        if (std::filesystem::create_directory(candidate)) {
            path = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TempFolder::~TempFolder() {
    // Errors are dropped because an exception leaving a destructor would end the test program.
    std::error_code ignored;
    // Tests may leave a folder read-only; open it up so it can go.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

TestApp::TestApp(std::string_view keys) { terminal.Type(keys); }

bool TestApp::Run(const std::function<void(App&)>& command) {
    // Only running out of keys is turned into false; a Failure from the command goes on to the
    // caller, where FailureOf can catch it.
    try {
        command(app);
        return true;
    } catch (const KeysExhausted&) {
        return false;
    }
}

bool TestApp::Run(void (*command)(App&, const std::string&), const std::string& file) {
    return Run([&](App& a) { command(a, file); });
}

std::string TestApp::Row(int row) const { return Text(row, 1, screenCols); }

std::string TestApp::Text(int row, int col, int length) const {
    std::string text;
    // Columns count from 1 and the text is cut at the right edge: 5 characters from screenCols - 1
    // give 2.
    for (int c = col; c < col + length && c <= screenCols; ++c) text += static_cast<char>(At(row, c).code);
    return text;
}

std::string TestApp::TrimmedRow(int row) const {
    std::string text = Row(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void TestApp::WriteFile(std::string_view name, std::string_view bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestApp::ReadFile(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream text;
    // A file that can't be opened reads as "", just like an empty one; Exists tells them apart.
    text << in.rdbuf();
    return text.str();
}

bool TestApp::Exists(std::string_view name) const { return std::filesystem::exists(PathOf(name)); }

void TestApp::WriteRecords(std::string_view name, const std::vector<Record>& records) const {
    WriteFile(name, EncodedRecords(records));
}

std::string Status(const TestApp& app) {
    std::string text = app.Text(24, 3, 76);
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::set<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string EncodedRecords(const std::vector<Record>& records) {
    std::string bytes;
    for (const auto& record : records) AppendRecordBytes(bytes, record);
    return bytes;
}

std::vector<Record> TestApp::ReadRecords(std::string_view name) const {
    std::string bytes = ReadFile(name);
    std::vector<Record> records;
    // An incomplete record at the end is ignored: 30 bytes at 13 a record give 2 records and leave
    // 4 bytes unread.
    for (size_t at = 0; at + recordSize <= bytes.size(); at += recordSize) {
        RecordBytes encoded;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), recordSize, encoded.begin());
        records.push_back(DecodeRecord(encoded));
    }
    return records;
}

// Exceptions of other types pass through, so a test doesn't mistake them for a numbered failure.
int FailureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.number;
    }
    return 0;
}

Record Drawing(std::string_view date, char a, char b, char c, char d) {
    Record record;
    record.SetDate(date);
    record.posA = a;
    record.posB = b;
    record.posC = c;
    record.posD = d;
    return record;
}
