// A level pasted or opened in the level studio: checked as the studio checks it. A level it gives is
// of its own size within the limits, exports to a text that checks back to the same export and link,
// and its link decodes; a refused text says why.
#include "FuzzSupport.h"
#include "LevelStudio.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SelectionType rule = size % 2 == 0 ? SelectionType::BlastTap : SelectionType::TapOnTiles;
    const GeneralConfig& limits = Settings::GeneralConfig();
    const BoardShapes& shipped = Settings::BoardShapes();
    const Sim::Studio::Checked checked = Sim::Studio::Check(text, limits, rule, shipped);
    bool refused = false;
    for (const auto& problem : checked.Problems) {
        refused = refused || problem.Refused;
        if (problem.Message.empty()) {
            Fuzz::Fail("a problem of an imported level has no message");
        }
    }
    if (!checked.Level) {
        if (!refused) {
            Fuzz::Fail("an imported text was refused with no reason");
        }
        return 0;
    }
    if (refused) {
        Fuzz::Fail("an imported level was given with a refusal");
    }
    const LevelConfigEntity& row = checked.Level->Row();
    if (row.Rows < limits.Rows.min || row.Rows > limits.Rows.max || row.Columns < limits.Columns.min ||
        row.Columns > limits.Columns.max || row.Moves < limits.Moves.min || row.Moves > limits.Moves.max ||
        checked.Level->Shape.Rows() != row.Rows || checked.Level->Shape.Columns() != row.Columns) {
        Fuzz::Fail("an imported level is outside the limits or unlike its size");
    }
    const Sim::Studio::Checked again = Sim::Studio::Check(checked.Export, limits, rule, shipped);
    if (!again.Level || again.Export != checked.Export || again.Link != checked.Link) {
        Fuzz::Fail("an imported level did not export and import again unchanged");
    }
    if (!LevelLink::Decode(checked.Link, limits, rule).Level) {
        Fuzz::Fail("an imported level's link does not decode");
    }
    return 0;
}
