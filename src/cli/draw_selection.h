// --draw NAME (repeatable): the draws of a combined game file a command keeps, told by the
// labels the import left beside the file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/import/draw_times.h"
#include "cli/option_reader.h"
#include "records/draw_labels.h"

constexpr OptionSpec drawOption = Repeatable("draw", "a name");

struct DrawSelection {
    std::vector<DrawName> names;  // none named: every record is kept

    bool All() const { return names.empty(); }
};

// The --draw names among args, as import takes them (case-blind); a UsageError for a word
// that is no draw name.
DrawSelection ReadDrawSelection(const ReadArguments& args);

// Whether record n (from 1) is kept: every record when no draw is named, else only a record
// whose label names one of the draws.
bool KeepsRecord(const DrawLabels& labels, const DrawSelection& draws, std::int32_t n);

// The labels of the game file at gamePath (gameName in messages). A CommandError when draws
// are named and the file has no labels, since then no record could be told apart.
DrawLabels LabelsForDraws(const std::filesystem::path& gamePath, const std::string& gameName,
                          const DrawSelection& draws);

// "evening" or "midday and night": the draws named, for messages.
std::string DrawsText(const DrawSelection& draws);
