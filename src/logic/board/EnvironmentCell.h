#pragma once

#include <memory>

namespace MatchCore {

// The fixed kind of a board cell: whether it holds a tile and where its falling tile comes from.
class EnvironmentCell {
public:
    EnvironmentCell(int row, int column) : row(row), column(column) {}
    virtual ~EnvironmentCell() = default;
    EnvironmentCell(const EnvironmentCell&) = delete;
    EnvironmentCell& operator=(const EnvironmentCell&) = delete;

    int Row() const { return row; }
    void SetRow(int value) { row = value; }
    int Column() const { return column; }
    void SetColumn(int value) { column = value; }

    // The nearest non-block cell above in the same column; none for the topmost one and for blocks.
    EnvironmentCell* Previous = nullptr;

    virtual bool IsTileHolder() const = 0;

private:
    int row;
    int column;
};

class OrdinaryCell : public EnvironmentCell {
public:
    using EnvironmentCell::EnvironmentCell;
    bool IsTileHolder() const override { return true; }
};

// Never holds a tile; tiles fall past it.
class BlockCell : public EnvironmentCell {
public:
    using EnvironmentCell::EnvironmentCell;
    bool IsTileHolder() const override { return false; }
};

// Behaves like an ordinary cell in all board logic; only its kind differs.
class GlassCell : public EnvironmentCell {
public:
    using EnvironmentCell::EnvironmentCell;
    bool IsTileHolder() const override { return true; }
};

}  // namespace MatchCore
