/*
 * Turns the --draw words into a list of draw names and tests records against it by their labels.
 * Export calls ReadDrawSelection first, then LabelsForDraws, which fails early when names were
 * given but no labels exist, and KeepsRecord then decides record by record. An empty list means no
 * filtering throughout.
 */
#include "cli/draw_selection.h"

#include <algorithm>

#include "cli/command_errors.h"
#include "cli/import/source_lines.h"
#include "console/text.h"

DrawSelection ReadDrawSelection(const ReadArguments& args) {
    DrawSelection draws;
    for (const std::string& value : args.Values("--draw")) {
        const DrawName name = DrawNameOf(TrimBlanks(value));
        if (name == DrawName::none)
            throw UsageError{"--draw \"" + value + "\" is not a draw name (" + std::string(DrawNameList()) + ")"};
        // A name given twice is stored once, so DrawsText does not repeat it.
        if (std::find(draws.names.begin(), draws.names.end(), name) == draws.names.end()) draws.names.push_back(name);
    }
    return draws;
}

bool KeepsRecord(const DrawLabels& labels, const DrawSelection& draws, std::int32_t n) {
    if (draws.All()) return true;
    const DrawLabel* label = labels.At(n);
    if (!label) return false;
    // A label whose text is no draw name gives none, which ReadDrawSelection never stores, so its
    // record is dropped.
    const DrawName name = DrawNameOf(label->name);
    return std::find(draws.names.begin(), draws.names.end(), name) != draws.names.end();
}

DrawLabels LabelsForDraws(const std::filesystem::path& gamePath, const std::string& gameName,
                          const DrawSelection& draws) {
    DrawLabels labels = ReadDrawLabels(gamePath);
    if (!draws.All() && labels.empty())
        throw CommandError{gameName +
                           ": no draw names are kept for this file, so --draw cannot pick its drawings (an import "
                           "of a download with a draw column keeps them)"};
    return labels;
}

std::string DrawsText(const DrawSelection& draws) {
    std::string text;
    for (size_t i = 0; i < draws.names.size(); ++i) {
        if (i > 0) text += i + 1 == draws.names.size() ? " and " : ", ";
        text += LowerCase(DrawNameText(draws.names[i]));
    }
    return text;
}
