/*
 * Packs one level into a compact byte string written as URL-safe base64 text, and turns such text
 * back into a playable level. Encode and Decode are mirror images: both go through the fields in
 * one fixed order, so a change to one needs the same change in the other. On the way back, the
 * text becomes bytes, a Reader takes the fields from them and remembers its first fault, and
 * Decode checks the board itself. It then writes the row as a small JSON configuration and runs
 * that through LevelConfigReader, whose parsed result becomes the level.
 */
#include "logic/levels/LevelLink.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelConfigReader.h"
#include "platform/services/Json.h"
#include "platform/services/TextFormat.h"

namespace {

// Bits of the second byte. A set bit means that the optional field follows at its place in the
// byte order; a clear bit means that no bytes were written for it.
constexpr std::uint8_t SeedFlag = 1;
constexpr std::uint8_t StarsFlag = 2;
constexpr std::uint8_t KnownFlags = SeedFlag | StarsFlag;
constexpr int CodeBits = 2;
constexpr int CellsPerByte = 8 / CodeBits;
// A cell holding neither code travels as 0, which leaves 3 as the one two-bit value Decode
// refuses.
constexpr std::int32_t BlockCode = 1;
constexpr std::int32_t GlassCode = 2;
constexpr int StarCount = 3;
// Five groups of seven bits make 35, the fewest groups that cover a 32-bit value.
constexpr int VarintMaxBytes = 5;

// A character's index is its six-bit value. SextetOf computes the same mapping from character
// ranges, so the two must change together.
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The order here is the order on the wire, and ReadTileRow fills the fields in the same order.
std::array<std::int32_t, 6> Values(const AllTilesData& row) {
    return {row.Tile01, row.Tile02, row.Tile03, row.Tile04, row.Tile05, row.Tile06};
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. The left shift is done on the unsigned value, so large inputs cannot
// overflow a signed type.
std::uint32_t ZigZag(std::int32_t value) {
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

// The lowest bit, negated, gives a mask of all zeros or all ones. For 3: 3 >> 1 is 1, the mask is
// all ones, and 1 with its bits flipped is -2.
std::int32_t UnZigZag(std::uint32_t value) {
    return static_cast<std::int32_t>((value >> 1) ^ (~(value & 1) + 1));
}

// Writes seven bits per byte, lowest group first, with the top bit set while more bytes follow.
// 300 becomes 0xAC 0x02; values below 128 take one byte.
void PutVarint(std::string& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

}  // namespace

// Fewer than six bits are pending when a byte arrives, so at most 13 bits of the buffer matter,
// and older ones may fall off its top. The single byte 0x01 gives "AQ": six zero bits, then the
// last two bits, 01, shifted up to 16.
std::string LevelLink::ToBase64Url(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<std::uint8_t>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(Alphabet[(buffer >> bits) & 0x3F]);
        }
    }
    // Two or four bits can be left over. They go to the top of a last sextet whose low bits are
    // zero, which FromBase64Url insists on.
    if (bits > 0) {
        text.push_back(Alphabet[(buffer << (6 - bits)) & 0x3F]);
    }
    return text;
}

namespace {

// Gives -1 for a character outside the alphabet, including the '=' of padded base64.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '-' ? 62 : (c == '_' ? 63 : -1);
}

}  // namespace

// Besides foreign characters, it refuses leftovers the encoder cannot produce: six spare bits (a
// length of 4n + 1) or spare bits that are not zero. "AQ" gives the byte 0x01, while "AR" is
// refused, so a byte string has just one accepted text. Empty text gives an empty string, and
// `error` may be null.
std::optional<std::string> LevelLink::FromBase64Url(std::string_view text, std::string* error) {
    std::string bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int sextet = SextetOf(text[i]);
        if (sextet < 0) {
            if (error) {
                *error = Platform::Format("the link has a character it cannot hold at position {0}", i);
            }
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(sextet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // What is left over must be the encoder's zero padding of the last byte.
    if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) {
        if (error) {
            *error = "the link is cut short";
        }
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Reads the bytes of a link in order; the first fault stops it with its reason.
class Reader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Reader(const std::string& bytes) : bytes(bytes) {}

    // A non-empty reason is what marks the failure, so Fail must be given some text.
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    bool AtEnd() const { return position == bytes.size(); }

    // After a fault it returns 0 and does not advance, so callers can read several fields in a row
    // and check Failed once, before they rely on the values.
    std::uint8_t Byte() {
        if (Failed() || position >= bytes.size()) {
            Fail("the link is cut short");
            return 0;
        }
        return static_cast<std::uint8_t>(bytes[position++]);
    }

    std::uint32_t Varint() {
        std::uint32_t value = 0;
        for (int i = 0; i < VarintMaxBytes; ++i) {
            const std::uint8_t byte = Byte();
            if (Failed()) {
                return 0;
            }
            // The fifth byte lands at bit 28, where just four bits of the result remain. A higher
            // bit, the continuation bit included, would not fit 32 bits.
            if (i == VarintMaxBytes - 1 && (byte & 0xF0) != 0) {
                break;
            }
            value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        Fail("the link holds a number too large for any field");
        return 0;
    }

    std::int32_t Signed() { return UnZigZag(Varint()); }

    // Keeps the first reason, because later faults merely follow from it.
    void Fail(std::string reason) {
        if (!Failed()) {
            error = std::move(reason);
        }
    }

    // Cannot wrap below zero: position moves forward only in Byte, which checks it against the
    // size first.
    std::size_t Left() const { return bytes.size() - position; }

private:
    const std::string& bytes;
    std::size_t position = 0;
    std::string error;
};

// The link carries no names, so the row gets the fixed one that the level row refers to. After a
// fault the values are zeros, and the caller must check the reader before using them.
AllTilesData ReadTileRow(Reader& reader) {
    AllTilesData row;
    row.Name = LinkedLevel::RowName;
    for (std::int32_t* value :
         {&row.Tile01, &row.Tile02, &row.Tile03, &row.Tile04, &row.Tile05, &row.Tile06}) {
        *value = reader.Signed();
    }
    return row;
}

Platform::Json::Value TileRowJson(const AllTilesData& row) {
    return Platform::Json::Value{{"Name", row.Name},     {"Tile01", row.Tile01}, {"Tile02", row.Tile02},
                                 {"Tile03", row.Tile03}, {"Tile04", row.Tile04}, {"Tile05", row.Tile05},
                                 {"Tile06", row.Tile06}};
}

// Accepts ASCII from space to '~', and empty text. Bytes from 0x80 up fail whether char is signed
// (negative, below 0x20) or unsigned (above 0x7E).
bool Printable(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The order of the two shapes matters, because the row's GridShape of 1 picks the second. The full
// board is a copy of Shape with its cells set to 0, so both have the same size.
BoardShapes LinkedLevel::Shapes() const {
    BoardShapes database;
    BoardShape full = Shape;
    for (auto& row : full.LevelGenerationShape) {
        row.assign(row.size(), 0);
    }
    database.shapes = {std::move(full), Shape};
    return database;
}

namespace LevelLink {

// Nothing is validated here: a row outside the limits still gets a text, and Decode is where it is
// refused. A changed byte layout needs a new Version, which Decode compares before it reads on.
std::string Encode(const LevelConfigEntity& row, const AllTilesData& targets, const AllTilesData& spawn,
                   const BoardShape& shape, std::optional<std::uint32_t> seed) {
    // No count is written for the scores, so a list of any length other than three is left out
    // altogether.
    const bool stars = row.StarScores.size() == StarCount;
    std::string bytes;
    bytes.push_back(static_cast<char>(Version));
    bytes.push_back(static_cast<char>((seed ? SeedFlag : 0) | (stars ? StarsFlag : 0)));
    PutVarint(bytes, ZigZag(row.Lvl));
    // Cut to the length Decode accepts; a longer name would make the whole link unreadable.
    const std::string pack = row.Pack.substr(0, MaxPackLength);
    PutVarint(bytes, static_cast<std::uint32_t>(pack.size()));
    bytes += pack;
    // A negative size would turn into a huge unsigned number. As 0 it writes no cells, and Decode
    // refuses the board.
    const std::int32_t rows = row.Rows > 0 ? row.Rows : 0;
    const std::int32_t columns = row.Columns > 0 ? row.Columns : 0;
    PutVarint(bytes, static_cast<std::uint32_t>(rows));
    PutVarint(bytes, static_cast<std::uint32_t>(columns));
    std::uint32_t packed = 0;
    int filled = 0;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            std::int32_t code = 0;
            const auto rowIndex = static_cast<size_t>(r);
            const auto columnIndex = static_cast<size_t>(c);
            // Cells that the row's size covers but the shape lacks are written as ordinary cells,
            // so the cell count always matches the rows and columns just written.
            if (rowIndex < shape.LevelGenerationShape.size() &&
                columnIndex < shape.LevelGenerationShape[rowIndex].size()) {
                code = shape.LevelGenerationShape[rowIndex][columnIndex];
            }
            // Reducing other codes to 0 also keeps them within two bits, so they cannot spill into
            // the neighbouring cells of the byte.
            const std::uint32_t bits =
                code == BlockCode || code == GlassCode ? static_cast<std::uint32_t>(code) : 0;
            // The first cell takes the lowest bits: codes 1, 0, 2, 0 pack into 0x21.
            packed |= bits << (CodeBits * filled);
            if (++filled == CellsPerByte) {
                bytes.push_back(static_cast<char>(packed));
                packed = 0;
                filled = 0;
            }
        }
    }
    // A last byte that is not full keeps zeros in its unused high bits, which Decode requires.
    if (filled > 0) {
        bytes.push_back(static_cast<char>(packed));
    }
    PutVarint(bytes, ZigZag(row.TilesAmount));
    PutVarint(bytes, ZigZag(row.Moves));
    for (const std::int32_t value : Values(targets)) {
        PutVarint(bytes, ZigZag(value));
    }
    for (const std::int32_t value : Values(spawn)) {
        PutVarint(bytes, ZigZag(value));
    }
    if (stars) {
        for (const std::int32_t score : row.StarScores) {
            PutVarint(bytes, ZigZag(score));
        }
    }
    // The seed is unsigned, so it goes without the zigzag step; Decode reads it with Varint, not
    // Signed.
    if (seed) {
        PutVarint(bytes, *seed);
    }
    return ToBase64Url(bytes);
}

// Level is set only at the very end, so any earlier return leaves it empty with the reason in
// Error.
Decoded Decode(std::string_view text, const GeneralConfig& limits, SelectionType rule) {
    Decoded out;
    if (text.empty()) {
        out.Error = "the link holds no level";
        return out;
    }
    // Checked before any decoding, so the length limit also bounds the work and memory spent on
    // the text.
    if (text.size() > MaxTextLength) {
        out.Error = Platform::Format("the link is {0} characters long, more than the {1} a level needs",
                                     text.size(), MaxTextLength);
        return out;
    }
    const std::optional<std::string> bytes = FromBase64Url(text, &out.Error);
    if (!bytes) {
        return out;
    }
    Reader reader(*bytes);
    const std::uint8_t version = reader.Byte();
    // Compared before the other fields are read, since their layout depends on the version.
    if (!reader.Failed() && version != Version) {
        out.Error =
            Platform::Format("the link is of version {0}; this game reads version {1}", version, Version);
        return out;
    }
    const std::uint8_t flags = reader.Byte();
    // An unknown flag could stand for extra bytes that this reader has no place for, so it refuses
    // the link instead of misreading what follows.
    if (!reader.Failed() && (flags & ~KnownFlags) != 0) {
        reader.Fail("the link has flags this game does not know");
    }

    auto row = std::make_shared<LevelConfigEntity>();
    row->Lvl = reader.Signed();
    const std::uint32_t packLength = reader.Varint();
    if (!reader.Failed() && packLength > MaxPackLength) {
        reader.Fail(Platform::Format("the link's pack name is {0} bytes long, more than {1}", packLength,
                                     MaxPackLength));
    } else if (!reader.Failed() && packLength > reader.Left()) {
        reader.Fail("the link is cut short");
    }
    for (std::uint32_t i = 0; !reader.Failed() && i < packLength; ++i) {
        row->Pack.push_back(static_cast<char>(reader.Byte()));
    }
    if (!reader.Failed() && !Printable(row->Pack)) {
        reader.Fail("the link's pack name is not plain text");
    }
    // The lower bounds are raised to at least 1, so the divisions by `columns` below never see 0.
    // The upper bounds are raised to at least 0, because a negative limit would become a huge
    // unsigned one and let any size through.
    const std::uint32_t rows = reader.Varint();
    const std::uint32_t columns = reader.Varint();
    if (!reader.Failed() && (rows < static_cast<std::uint32_t>(std::max(limits.Rows.min, 1)) ||
                             rows > static_cast<std::uint32_t>(std::max(limits.Rows.max, 0)) ||
                             columns < static_cast<std::uint32_t>(std::max(limits.Columns.min, 1)) ||
                             columns > static_cast<std::uint32_t>(std::max(limits.Columns.max, 0)))) {
        reader.Fail(Platform::Format(
            "the link's board of {0} x {1} cells is outside the {2}..{3} x {4}..{5} a board may be", rows,
            columns, limits.Rows.min, limits.Rows.max, limits.Columns.min, limits.Columns.max));
    }
    // The sizes are about to be used for allocation and indexing, so a pending fault has to end
    // the read here.
    if (reader.Failed()) {
        out.Error = reader.Error();
        return out;
    }
    row->Rows = static_cast<std::int32_t>(rows);
    row->Columns = static_cast<std::int32_t>(columns);
    // Rounds up to whole bytes, so 9 cells need 3. Checking this before the allocation means a
    // short link cannot ask for a big board, and the Byte calls in the cell loop cannot run out.
    const std::size_t cells = std::size_t{rows} * columns;
    if ((cells + CellsPerByte - 1) / CellsPerByte > reader.Left()) {
        out.Error = "the link is cut short";
        return out;
    }
    BoardShape shape;
    shape.rows = row->Rows;
    shape.columns = row->Columns;
    shape.LevelGenerationShape.assign(rows, std::vector<std::int32_t>(columns, 0));
    std::uint8_t packed = 0;
    std::int64_t tileCells = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        if (i % CellsPerByte == 0) {
            packed = reader.Byte();
        }
        const std::int32_t code = (packed >> (CodeBits * (i % CellsPerByte))) & 0x3;
        if (code > GlassCode) {
            out.Error = Platform::Format("the link's cell ({0}, {1}) has the unknown code {2}", i / columns,
                                         i % columns, code);
            return out;
        }
        // Glass counts as a cell for tiles; only block cells do not.
        tileCells += code == BlockCode ? 0 : 1;
        shape.LevelGenerationShape[i / columns][i % columns] = code;
    }
    // With 5 cells the second byte uses its two lowest bits, and the other six must be zero.
    if (cells % CellsPerByte != 0 && (packed >> (CodeBits * (cells % CellsPerByte))) != 0) {
        out.Error = "the link's cells run past its board";
        return out;
    }
    // A board of scattered cells leaves the shuffles nothing to mend: the first board would have no
    // move. Tiles on at least half the cells, and as many neighbouring pairs as cells for tiles (a
    // full board has about two per cell, a checkerboard none), keep moves coming as on the shipped
    // shapes.
    if (tileCells * 2 < static_cast<std::int64_t>(cells)) {
        out.Error = Platform::Format(
            "the link's board holds tiles on {0} of its {1} cells; a level needs at least half", tileCells,
            cells);
        return out;
    }
    // Each cell looks only down and right, so a neighbouring pair is counted once. A full 2 x 2
    // board has 4 pairs for 4 cells and passes; a full 1 x 5 board has 4 pairs for 5 cells and is
    // refused.
    std::int64_t pairs = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const bool here = shape.LevelGenerationShape[r][c] != BlockCode;
            pairs += here && r + 1 < rows && shape.LevelGenerationShape[r + 1][c] != BlockCode ? 1 : 0;
            pairs += here && c + 1 < columns && shape.LevelGenerationShape[r][c + 1] != BlockCode ? 1 : 0;
        }
    }
    if (pairs < tileCells) {
        out.Error = Platform::Format(
            "the link's board has {0} pairs of neighbouring cells for tiles, fewer than its {1} cells for "
            "tiles",
            pairs, tileCells);
        return out;
    }
    // From here to the end-of-data test, faults are left to collect in the reader; the values are
    // not used until Failed has been checked.
    row->TilesAmount = reader.Signed();
    row->Moves = reader.Signed();
    const AllTilesData targets = ReadTileRow(reader);
    const AllTilesData spawn = ReadTileRow(reader);
    if ((flags & StarsFlag) != 0) {
        for (int i = 0; i < StarCount; ++i) {
            row->StarScores.push_back(reader.Signed());
        }
    }
    std::optional<std::uint32_t> seed;
    if ((flags & SeedFlag) != 0) {
        seed = reader.Varint();
    }
    // Leftover bytes mean that the fields and the data disagree, so the link is refused.
    if (!reader.Failed() && !reader.AtEnd()) {
        reader.Fail("the link has bytes past its level");
    }
    if (reader.Failed()) {
        out.Error = reader.Error();
        return out;
    }

    // The row goes through the reader and checks of a downloaded configuration, as its JSON.
    row->GridShape = 1;
    // The same name that ReadTileRow gives both tile rows, so the level refers to the two rows
    // sent along with it.
    row->TargetType = LinkedLevel::RowName;
    row->SpawnDistribution = LinkedLevel::RowName;
    Platform::Json::Value level{{"Lvl", row->Lvl},
                                {"Pack", row->Pack},
                                {"Rows", row->Rows},
                                {"Columns", row->Columns},
                                {"GridShape", 1},
                                {"TilesAmount", row->TilesAmount},
                                {"Moves", row->Moves},
                                {"TargetType", row->TargetType},
                                {"SpawnDistribution", row->SpawnDistribution}};
    // The key is left out when the link carried no scores.
    if (!row->StarScores.empty()) {
        level["StarScores"] = row->StarScores;
    }
    const Platform::Json::Value json{
        {"Levels", Platform::Json::Value::array({level})},
        {"Targets", Platform::Json::Value::array({TileRowJson(targets)})},
        {"TileDistribution", Platform::Json::Value::array({TileRowJson(spawn)})}};
    // Must stay a named variable: LevelConfigReader works on a view of this text, which has to
    // outlive it.
    const std::string configText = Platform::Json::Write(json);
    LevelConfigReader configReader(configText, limits, rule);
    // Runs all the steps at once; the text is small, as the link's length and the board limits
    // bound what goes into it.
    while (!configReader.Step()) {
    }
    if (!configReader.Result()) {
        out.Error = "the link's level cannot be read: " + configReader.Error();
        return out;
    }
    const LevelConfigFindings& findings = configReader.Findings();
    if (!findings.Refusals.empty()) {
        out.Error = "the link's level is refused: " + findings.RefusalSummary();
        return out;
    }
    // `row` still holds what the link carried, while the result holds what the reader kept. Three
    // scores in the first and none in the second mean that the reader did not accept them, and the
    // link is refused instead of being played without its stars.
    if (row->StarScores.size() == StarCount && configReader.Result()->Levels.front()->StarScores.empty()) {
        out.Error = "the link's star scores are not three ascending positive numbers";
        return out;
    }
    LinkedLevel linked;
    // The configuration comes from the parsed result, not from `row`, so the level is exactly what
    // the checks saw.
    linked.Config = std::move(*configReader.Result());
    linked.Shape = std::move(shape);
    linked.Seed = seed;
    out.Warnings = findings.Warnings;
    out.Level = std::move(linked);
    return out;
}

}  // namespace LevelLink
