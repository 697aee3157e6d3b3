/*
 * Holds the colours of the skins as constant rows and serves them as SkinColors. The rows are
 * turned into QString and QColor values once, on the first lookup, and later lookups return
 * pointers into that table. A skin index is a row's position counted from 1.
 */
#include "SkinColorTable.h"

#include <array>

namespace {

// Marks a colour left to the control's default.
constexpr quint32 kDefault = 0x20000000;

// The ten colours stand in the order of the SkinColors fields, from captionStart to
// unfocusedRowText. buildTable() matches them by position alone, so a change of order must be made
// in both places.
struct BgrRow
{
    const char16_t *displayName;
    const char16_t *skinName;
    quint32 colors[10];
};

// The order of the rows defines the skin indexes: moving a row changes what a stored index means.
// A new row needs a higher kSkinCount, and one left out would leave an empty row at the end.
constexpr std::array<BgrRow, kSkinCount> kRows{{
    {u"Siyah",
     u"black",
     {0xf0f0f0, 0x312d2b, 0x000000, 0xdadada, 0xa19f9e, 0xc1d0d4, 0x000000, 0xffffff, 0x808080,
      0xffffff}},
    {u"Mavi",
     u"blue",
     {0xfcf4e9, 0xeed1b5, 0xaa6a3e, 0xeeeeee, 0xd7d7d7, 0xc0c0c0, kDefault, kDefault, 0xd1bfa7,
      0x000000}},
    {u"Karamel",
     u"caramel",
     {0xffffff, 0x9cb4c5, 0x445a73, 0xffffff, 0x9cb4c5, 0x8a999d, 0x385870, 0xc6dde3, 0x96b0be,
      0x27353a}},
    {u"Kahve",
     u"coffee",
     {0xd4e5eb, 0x84a2b4, 0x2c5273, 0xd4e5eb, 0xa7bcc9, 0xc0c0c0, 0x415163, 0xffffff, 0x96b0be,
      0x27353a}},
    {u"Hayal",
     u"iMaginary",
     {0xfbe4d2, 0xe46b1b, 0xffffff, 0xe2e2e2, 0xc0c0c0, 0xa7a7a7, kDefault, kDefault, 0xd1bfa7,
      0x000000}},
    {u"Leylak",
     u"lilian",
     {0xece1df, 0xb58276, 0xb58276, 0xf3eceb, 0xc69e95, 0x9d9d9d, 0x793e37, 0xffffff, 0xc29892,
      0x202020}},
    {u"Açık Mavi",
     u"MoneyTwins",
     {0xf7e3cf, 0xe09f5f, 0xe09f5f, 0xf7e3cf, 0xe09f5f, 0x8f8f8f, kDefault, kDefault, 0xd1bfa7,
      0x000000}},
    {u"Office 2007 Siyah",
     u"Office2007Black",
     {0xd7d1cc, 0x4d423e, 0x4d423e, 0xdcd8d3, 0x979493, 0xc8d0d4, 0x000000, 0xffffff, 0x808080,
      0xffffff}},
    {u"Office 2007 Mavi",
     u"Office2007Blue",
     {0xfdf5ee, 0xffdbbf, 0x797069, 0xededed, 0xdbdbdb, 0xc0c0c0, kDefault, kDefault, 0xd1bfa7,
      0x000000}},
    {u"Office 2007 Yeşil",
     u"Office2007Green",
     {0xeaefe7, 0xb9d0b0, 0x5e4c3c, 0xededed, 0xdbdbdb, 0xc0c0c0, 0x616442, 0xffffff, 0xbbc2a7,
      0x202020}},
    {u"Gümüş",
     u"Silver",
     {0xeeedea, 0xc5bbb1, 0x6a625c, 0xededed, 0xdbdbdb, 0xc0c0c0, 0x000000, 0xffffff, 0x808080,
      0xffffff}},
}};

// The marker must be caught before the conversion: ColorFromBgr() ignores the top byte and would
// turn 0x20000000 into plain black.
QColor colorOrDefault(quint32 bgr)
{
    return bgr == kDefault ? QColor() : ColorFromBgr(bgr);
}

std::array<SkinColors, kSkinCount> buildTable()
{
    std::array<SkinColors, kSkinCount> table;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const BgrRow &row = kRows[i];
        table[i] = SkinColors{QString::fromUtf16(row.displayName), QString::fromUtf16(row.skinName),
                              colorOrDefault(row.colors[0]),       colorOrDefault(row.colors[1]),
                              colorOrDefault(row.colors[2]),       colorOrDefault(row.colors[3]),
                              colorOrDefault(row.colors[4]),       colorOrDefault(row.colors[5]),
                              colorOrDefault(row.colors[6]),       colorOrDefault(row.colors[7]),
                              colorOrDefault(row.colors[8]),       colorOrDefault(row.colors[9])};
    }
    return table;
}

} // namespace

QColor ColorFromBgr(quint32 bgr)
{
    // Red is in the lowest byte: 0xfcf4e9 gives red e9, green f4 and blue fc, which QColor names
    // #e9f4fc.
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

const SkinColors *SkinColorTable(int skinIndex)
{
    // A static local is built once, even with several threads, and lasts until the program ends,
    // so callers may keep the pointer.
    static const std::array<SkinColors, kSkinCount> table = buildTable();
    if (skinIndex < 1 || skinIndex > kSkinCount)
        return nullptr;
    // Index 9 is therefore table[8].
    return &table[std::size_t(skinIndex - 1)];
}
