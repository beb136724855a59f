#pragma once

#include <vector>

#include "game/presentation/BaseSpawner.h"
#include "game/screens/ObjectiveView.h"

class TileDatabase;
class RunContext;

// One entry per objective of the level, in the referee's order; with setAsFlyDestination the
// matched tiles of each objective fly to its entry.
class ObjectiveViewSpawner : public BaseSpawner<ObjectiveView> {
public:
    explicit ObjectiveViewSpawner(RunContext& run) : run(run) {}

    const TileDatabase* tileDatabase = nullptr;
    bool setAsFlyDestination = false;
    // Horizontal distance between entries, in reference pixels; the row is centred on the parent.
    float spacing = 220;
    // At most this many entries side by side (0: all on one line); further ones go on lines below,
    // rowSpacing apart, the lines centred on the parent together.
    int perRow = 0;
    float rowSpacing = 150;
    // Only the objectives still unmet when the entries are made (the lose panel's "still to collect").
    bool onlyUnmet = false;
    // Entries grown by this much (spacing and numbers with them), as far as the row's width allows.
    float entryScale = 1;
    // The numbers grown by this much more, for a row inside a grown panel (a label's text does not
    // follow its parent's scale).
    float textScale = 1;

    // Places the entries again after perRow, entryScale or the row's width changed.
    void Arrange();

protected:
    void Start() override;

private:
    RunContext& run;
    struct Entry {
        ObjectiveView* view;
        float fontSize;  // the number's size as the template has it
    };
    std::vector<Entry> entries;
};
