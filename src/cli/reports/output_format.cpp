/*
 * Matches the value of --format against the formats a command allows and names those in the error.
 */
#include "cli/reports/output_format.h"

#include <string>
#include <string_view>

#include "cli/command_errors.h"

namespace {
// Indexed by the value of Format, so the order has to be that of the enum.
constexpr std::string_view names[] = {"text", "csv", "json", "svg", "plain"};

std::string_view NameOf(Format format) { return names[static_cast<int>(format)]; }
}  // namespace

Format ReadFormat(const ReadArguments& args, std::initializer_list<Format> formats) {
    const std::string value = args.Value("--format").value_or("text");
    for (Format format : formats)
        if (value == NameOf(format)) return format;
    std::string list;
    // Builds "text, csv or json": nothing before the first, "or" before the last.
    for (size_t i = 0; i < formats.size(); ++i)
        list += std::string(i == 0                    ? ""
                            : i + 1 == formats.size() ? " or "
                                                      : ", ") +
                std::string(NameOf(formats.begin()[i]));
    throw UsageError{"--format takes " + list + ", not \"" + value + "\""};
}

// Anything but csv gives json, so callers sort out the other formats first, as RunReport does.
TableForm FormOf(Format format) { return format == Format::csv ? TableForm::csv : TableForm::json; }
