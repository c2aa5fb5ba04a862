#include "files/new_file.h"

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/failure.h"
#include "console/keys.h"
#include "disk/data_file.h"
#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "files/file_kind.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
// True when the name is to be used, false when the user wants to type another.
bool ConfirmOverwrite(App& app, const std::string& name) {
    ErrorTone(app.console);
    ShowStatusColored(app, "File Exists.  Do You Wish To Overwrite It? (Y/N)", 14, 4);
    for (;;) {
        std::string key = app.console.WaitKey();
        if (keys::IsLetter(key, 'y')) {
            // Under the file's lock, as any change: a change another program prepared is refused.
            const FileLock lock(app.folder / name);
            DeleteFile(app.folder / name);
            return true;
        }
        if (keys::IsLetter(key, 'n')) return false;
    }
}
}  // namespace

std::optional<std::string> EnterNewFileName(App& app, FileKind kind, int boxColumn) {
    const bool wheel = kind == FileKind::wheel;
    const int c = wheel ? 30 : boxColumn;
    Console& console = app.console;
    ProgramState& state = app.state;

    std::string name;
    for (;;) {
        console.SetColor(blackOnGrey);
        constexpr std::string_view keyLine = "Enter Up To Eight Characters For A File Name.     [ESC] = CANCEL";
        ShowStatus(app, keyLine);
        MarkStatusKeys(app, keyLine, {"ESC"}, 4, 7);
        console.SetColor(blackOnGrey);
        FillShadowed(console, 10, 12, c, 22);
        console.SetColor(blackOnGrey);
        console.WriteLineAt(11, c + 1, "File Name ");

        const std::optional<std::string> typed = EnterText(console, 8, 11, c + 12, 0);
        if (!typed) {
            state.gameFileName.clear();
            state.betFileName.clear();
            state.wheelFileName.clear();
            return std::nullopt;
        }

        // The field lets Backspace and extended keys in as characters: refuse any name that is
        // not a plain one in the folder before anything is set or created.
        CheckPlainName(*typed);
        // Stored in the file system's encoding: characters above 127 as UTF-8.
        name = ResolveName(app.folder, Cp437ToUtf8(*typed) + std::string(KindInfo(kind).extension));
        std::int32_t count = 0;
        {
            // Opened as the record files open, so a missing one is created here.
            OpenedFile file = OpenDataFile(app.folder / name);
            count = file.length >= recordSize ? 1 : 0;
            file.fd.Close(app.folder / name);
        }
        KindFileName(state, kind) = name;
        if (count == 0 || ConfirmOverwrite(app, name)) break;
    }

    console.SetColor(whiteOnBlue);
    ClearArea(console, c - 1, wheel ? 24 : 23, 10, 15);
    console.SetColor(blackOnGrey);
    ShowStatus(app, "");
    return name;
}

std::optional<std::string> NameNewFile(App& app, FileKind kind) {
    const FileKindInfo& info = KindInfo(kind);
    Console& console = app.console;

    console.SetColor(whiteOnBlue);
    console.WriteLineAt(1, 55, info.createTitle);
    std::optional<std::string> name = EnterNewFileName(app, kind, 50);
    if (!name) return std::nullopt;
    // Up to the title at column 55, so no character of a longer old name stays.
    console.SetColor(yellowOnBlue);
    console.WriteAt(1, 9, std::string(46, ' '));
    // As the add screen has it: up to its "** UPDATING FILE **" at column 25.
    WriteFileName(console, 1, 9, 24, *name);
    console.SetColor(whiteOnBlue);
    return name;
}
