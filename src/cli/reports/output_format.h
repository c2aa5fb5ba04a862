// The --format of report, check and simulate: what they write their numbers as.
#pragma once
#include <initializer_list>

#include "cli/option_reader.h"
#include "cli/reports/table_output.h"

// plain: a report's printout without what only fills its pages, for mail and pipes.
enum class Format { text, csv, json, svg, plain };

constexpr OptionSpec formatOption = WithValue("format");

// --format among args, one of formats; text without it. A UsageError for any other.
Format ReadFormat(const ReadArguments& args, std::initializer_list<Format> formats);

// csv or json as a table is written.
TableForm FormOf(Format format);
