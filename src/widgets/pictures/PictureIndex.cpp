// The index of the atlases pictures-96.png pictures-144.png pictures-192.png,
// written with them by tools/artwork-export from the Qt artwork (src/widgets/README.md):
// not edited by hand.

#include "widgets/pictures/PictureIndex.h"

namespace widgets::pictures {

namespace {

// Rows follow the field order of Picture, and the three places stand for 96, 144 and 192 DPI in
// that order. Form, name and look make the key together: entry() scans from the top and returns
// the first match, so a second row with the same three would never be found. PelmarCmd1 occurs
// under both forms with different sizes, so the name alone is not enough. A look with no row gives
// no picture, not the Normal one. Places may be shared: ButtonPlus3, ButtonPlus4 and ButtonPlus6
// point at the same pixels.
constexpr Picture kPictures[] = {
    {"frmEssaiMemCpu", "Image4", Look::Normal, false, 517, 327, {{0, 0}, {0, 0}, {0, 0}}},
    {"frmEssaiMemCpu", "image2", Look::Normal, false, 20, 20, {{302, 1272}, {248, 2685}, {0, 4552}}},
    {"frmEssaiMemCpu", "image2", Look::Hover, false, 20, 20, {{322, 1272}, {278, 2685}, {40, 4552}}},
    {"frmEssaiMemCpu", "image2", Look::Pressed, false, 20, 20, {{342, 1272}, {308, 2685}, {80, 4552}}},
    {"frmEssaiMemCpu", "image2", Look::Disabled, false, 20, 20, {{362, 1272}, {338, 2685}, {120, 4552}}},
    {"frmEssaiMemCpu", "Shape4", Look::Normal, false, 52, 22, {{250, 1272}, {170, 2685}, {904, 4502}}},
    {"frmEssaiMemCpu", "ButtonPlus6", Look::Normal, true, 72, 33, {{278, 1153}, {417, 2429}, {800, 4042}}},
    {"frmEssaiMemCpu", "ButtonPlus6", Look::Hover, true, 72, 33, {{350, 1153}, {525, 2429}, {0, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus6", Look::Pressed, true, 72, 33, {{422, 1153}, {633, 2429}, {144, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus6", Look::Disabled, true, 72, 33, {{494, 1153}, {741, 2429}, {288, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus5", Look::Normal, true, 64, 33, {{566, 1153}, {849, 2429}, {432, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus5", Look::Hover, true, 64, 33, {{630, 1153}, {0, 2480}, {560, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus5", Look::Pressed, true, 64, 33, {{694, 1153}, {96, 2480}, {688, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus5", Look::Disabled, true, 64, 33, {{758, 1153}, {192, 2480}, {816, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus4", Look::Normal, true, 72, 33, {{278, 1153}, {417, 2429}, {800, 4042}}},
    {"frmEssaiMemCpu", "ButtonPlus4", Look::Hover, true, 72, 33, {{350, 1153}, {525, 2429}, {0, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus4", Look::Pressed, true, 72, 33, {{422, 1153}, {633, 2429}, {144, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus4", Look::Disabled, true, 72, 33, {{494, 1153}, {741, 2429}, {288, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus3", Look::Normal, true, 72, 33, {{278, 1153}, {417, 2429}, {800, 4042}}},
    {"frmEssaiMemCpu", "ButtonPlus3", Look::Hover, true, 72, 33, {{350, 1153}, {525, 2429}, {0, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus3", Look::Pressed, true, 72, 33, {{422, 1153}, {633, 2429}, {144, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus3", Look::Disabled, true, 72, 33, {{494, 1153}, {741, 2429}, {288, 4110}}},
    {"frmEssaiMemCpu", "ButtonPlus2", Look::Normal, true, 78, 33, {{822, 1153}, {288, 2480}, {0, 4176}}},
    {"frmEssaiMemCpu", "ButtonPlus2", Look::Hover, true, 78, 33, {{900, 1153}, {405, 2480}, {156, 4176}}},
    {"frmEssaiMemCpu", "ButtonPlus2", Look::Pressed, true, 78, 33, {{0, 1187}, {522, 2480}, {312, 4176}}},
    {"frmEssaiMemCpu", "ButtonPlus2", Look::Disabled, true, 78, 33, {{78, 1187}, {639, 2480}, {468, 4176}}},
    {"frmEssaiMemCpu", "Image1", Look::Normal, false, 32, 32, {{156, 1187}, {756, 2480}, {624, 4176}}},
    {"frmEssaiMemCpu", "Frame1", Look::Normal, false, 494, 240, {{0, 327}, {0, 491}, {0, 654}}},
    {"frmEssaiMemCpu", "Frame1", Look::Disabled, false, 494, 240, {{494, 327}, {0, 851}, {0, 1134}}},
    {"frmEssaiMemCpu", "FramePlus2", Look::Normal, false, 248, 76, {{668, 919}, {0, 2048}, {0, 3402}}},
    {"frmEssaiMemCpu", "FramePlus2", Look::Disabled, false, 248, 76, {{0, 1011}, {372, 2048}, {496, 3402}}},
    {"frmEssaiMemCpu", "ReyCommand3", Look::Normal, true, 102, 26, {{188, 1187}, {804, 2480}, {688, 4176}}},
    {"frmEssaiMemCpu", "ReyCommand3", Look::Hover, true, 102, 26, {{290, 1187}, {0, 2530}, {0, 4242}}},
    {"frmEssaiMemCpu", "ReyCommand3", Look::Pressed, true, 102, 26, {{392, 1187}, {153, 2530}, {204, 4242}}},
    {"frmEssaiMemCpu", "ReyCommand3", Look::Disabled, true, 102, 26, {{494, 1187}, {306, 2530}, {408, 4242}}},
    {"frmEssaiMemCpu", "ReyCommand1", Look::Normal, true, 102, 26, {{188, 1187}, {804, 2480}, {688, 4176}}},
    {"frmEssaiMemCpu", "ReyCommand1", Look::Hover, true, 102, 26, {{290, 1187}, {0, 2530}, {0, 4242}}},
    {"frmEssaiMemCpu", "ReyCommand1", Look::Pressed, true, 102, 26, {{392, 1187}, {153, 2530}, {204, 4242}}},
    {"frmEssaiMemCpu", "ReyCommand1", Look::Disabled, true, 102, 26, {{494, 1187}, {306, 2530}, {408, 4242}}},
    {"frmEssaiMemCpu", "Frame2", Look::Normal, false, 494, 240, {{0, 327}, {0, 491}, {0, 654}}},
    {"frmEssaiMemCpu", "Frame2", Look::Disabled, false, 494, 240, {{494, 327}, {0, 851}, {0, 1134}}},
    {"frmEssaiMemCpu", "FramePlus3", Look::Normal, false, 150, 92, {{0, 919}, {0, 1910}, {372, 3026}}},
    {"frmEssaiMemCpu", "FramePlus3", Look::Disabled, false, 150, 92, {{150, 919}, {225, 1910}, {672, 3026}}},
    {"frmEssaiMemCpu", "ReyCommand2", Look::Normal, true, 122, 34, {{738, 1087}, {552, 2360}, {736, 3950}}},
    {"frmEssaiMemCpu", "ReyCommand2", Look::Hover, true, 122, 34, {{860, 1087}, {735, 2360}, {0, 4042}}},
    {"frmEssaiMemCpu", "ReyCommand2", Look::Pressed, true, 122, 34, {{0, 1153}, {0, 2429}, {244, 4042}}},
    {"frmEssaiMemCpu", "ReyCommand2", Look::Disabled, true, 122, 34, {{122, 1153}, {183, 2429}, {488, 4042}}},
    {"frmEssaiMemCpu", "Image3", Look::Normal, false, 182, 88, {{486, 919}, {729, 1910}, {372, 3218}}},
    {"frmEssaiMemCpu", "Shape1", Look::Normal, false, 186, 92, {{300, 919}, {450, 1910}, {0, 3218}}},
    {"frmEssaiMemCpu", "Frame3", Look::Normal, false, 494, 240, {{0, 327}, {0, 491}, {0, 654}}},
    {"frmEssaiMemCpu", "Frame3", Look::Disabled, false, 494, 240, {{494, 327}, {0, 851}, {0, 1134}}},
    {"frmEssaiMemCpu", "FramePlus7", Look::Normal, false, 148, 66, {{248, 1011}, {744, 2048}, {0, 3554}}},
    {"frmEssaiMemCpu", "FramePlus7", Look::Disabled, false, 148, 66, {{396, 1011}, {0, 2162}, {296, 3554}}},
    {"frmEssaiMemCpu", "FramePlus9", Look::Normal, false, 322, 66, {{544, 1011}, {222, 2162}, {0, 3686}}},
    {"frmEssaiMemCpu", "FramePlus9", Look::Disabled, false, 322, 66, {{0, 1087}, {0, 2261}, {0, 3818}}},
    {"frmEssaiMemCpu", "FramePlus6", Look::Normal, false, 148, 96, {{292, 807}, {0, 1766}, {0, 2834}}},
    {"frmEssaiMemCpu", "FramePlus6", Look::Disabled, false, 148, 96, {{440, 807}, {222, 1766}, {296, 2834}}},
    {"frmEssaiMemCpu", "FramePlus5", Look::Normal, false, 186, 96, {{588, 807}, {444, 1766}, {592, 2834}}},
    {"frmEssaiMemCpu", "FramePlus5", Look::Disabled, false, 186, 96, {{774, 807}, {723, 1766}, {0, 3026}}},
    {"frmEssaiMemCpu", "xpcmdbutton1", Look::Normal, true, 148, 26, {{596, 1187}, {459, 2530}, {612, 4242}}},
    {"frmEssaiMemCpu", "xpcmdbutton1", Look::Hover, true, 148, 26, {{744, 1187}, {681, 2530}, {0, 4294}}},
    {"frmEssaiMemCpu", "xpcmdbutton1", Look::Pressed, true, 148, 26, {{0, 1220}, {0, 2569}, {296, 4294}}},
    {"frmEssaiMemCpu", "xpcmdbutton1", Look::Disabled, true, 148, 26, {{148, 1220}, {222, 2569}, {592, 4294}}},
    {"frmEssaiMemCpu", "PelmarCmd1", Look::Normal, true, 186, 26, {{296, 1220}, {444, 2569}, {0, 4346}}},
    {"frmEssaiMemCpu", "PelmarCmd1", Look::Hover, true, 186, 26, {{482, 1220}, {723, 2569}, {372, 4346}}},
    {"frmEssaiMemCpu", "PelmarCmd1", Look::Pressed, true, 186, 26, {{668, 1220}, {0, 2608}, {0, 4398}}},
    {"frmEssaiMemCpu", "PelmarCmd1", Look::Disabled, true, 186, 26, {{0, 1246}, {279, 2608}, {372, 4398}}},
    {"frmEssaiMemCpu", "FramePlus1", Look::Normal, false, 128, 130, {{642, 567}, {0, 1571}, {642, 2094}}},
    {"frmEssaiMemCpu", "FramePlus1", Look::Disabled, false, 128, 130, {{770, 567}, {192, 1571}, {0, 2574}}},
    {"frmEssaiMemCpu", "ButtonPlus1", Look::Normal, true, 42, 26, {{186, 1246}, {558, 2608}, {744, 4398}}},
    {"frmEssaiMemCpu", "ButtonPlus1", Look::Hover, true, 42, 26, {{228, 1246}, {621, 2608}, {828, 4398}}},
    {"frmEssaiMemCpu", "ButtonPlus1", Look::Pressed, true, 42, 26, {{270, 1246}, {684, 2608}, {912, 4398}}},
    {"frmEssaiMemCpu", "ButtonPlus1", Look::Disabled, true, 42, 26, {{312, 1246}, {747, 2608}, {0, 4450}}},
    {"frmEssaiMemCpu", "Frame4", Look::Normal, false, 494, 240, {{0, 327}, {0, 491}, {0, 654}}},
    {"frmEssaiMemCpu", "Frame4", Look::Disabled, false, 494, 240, {{494, 327}, {0, 851}, {0, 1134}}},
    {"frmEssaiMemCpu", "Image7", Look::Normal, false, 34, 34, {{244, 1153}, {366, 2429}, {732, 4042}}},
    {"frmEssaiMemCpu", "PelmarCmd2", Look::Normal, true, 102, 26, {{188, 1187}, {804, 2480}, {688, 4176}}},
    {"frmEssaiMemCpu", "PelmarCmd2", Look::Hover, true, 102, 26, {{290, 1187}, {0, 2530}, {0, 4242}}},
    {"frmEssaiMemCpu", "PelmarCmd2", Look::Pressed, true, 102, 26, {{392, 1187}, {153, 2530}, {204, 4242}}},
    {"frmEssaiMemCpu", "PelmarCmd2", Look::Disabled, true, 102, 26, {{494, 1187}, {306, 2530}, {408, 4242}}},
    {"frmEssaiMemCpu", "Shape3", Look::Normal, false, 368, 46, {{370, 1087}, {0, 2360}, {0, 3950}}},
    {"frmEssaiMemCpu", "Frame5", Look::Normal, false, 494, 240, {{0, 327}, {0, 491}, {0, 654}}},
    {"frmEssaiMemCpu", "Frame5", Look::Disabled, false, 494, 240, {{494, 327}, {0, 851}, {0, 1134}}},
    {"frmEssaiMemCpu", "Image5", Look::Normal, false, 144, 108, {{148, 807}, {606, 1571}, {552, 2574}}},
    {"frmEssaiMemCpu", "Shape2", Look::Normal, false, 148, 112, {{0, 807}, {384, 1571}, {256, 2574}}},
    {"advance", "FramePlus10", Look::Normal, false, 321, 240, {{0, 567}, {0, 1211}, {0, 1614}}},
    {"advance", "FramePlus10", Look::Disabled, false, 321, 240, {{321, 567}, {482, 1211}, {0, 2094}}},
    {"advance", "PelmarCmd1", Look::Normal, true, 105, 25, {{354, 1246}, {810, 2608}, {84, 4450}}},
    {"advance", "PelmarCmd1", Look::Hover, true, 105, 25, {{459, 1246}, {0, 2647}, {294, 4450}}},
    {"advance", "PelmarCmd1", Look::Pressed, true, 105, 25, {{564, 1246}, {158, 2647}, {504, 4450}}},
    {"advance", "PelmarCmd1", Look::Disabled, true, 105, 25, {{669, 1246}, {316, 2647}, {714, 4450}}},
    {"advance", "ReyCommand1", Look::Normal, true, 113, 25, {{774, 1246}, {474, 2647}, {0, 4502}}},
    {"advance", "ReyCommand1", Look::Hover, true, 113, 25, {{887, 1246}, {644, 2647}, {226, 4502}}},
    {"advance", "ReyCommand1", Look::Pressed, true, 113, 25, {{0, 1272}, {814, 2647}, {452, 4502}}},
    {"advance", "ReyCommand1", Look::Disabled, true, 113, 25, {{113, 1272}, {0, 2685}, {678, 4502}}},
};

// After the card top come the title's left, top, width and height, in logical pixels. They follow
// from the card top here and the panel's width in kPictures: the title starts 15 from the left and
// 3 below the card's top, and is 23 narrower than the panel, which leaves 8 at the right. Frame1
// is 494 wide with its card at 12, so its title is at 12 + 3 = 15 and 494 - 23 = 471 wide;
// FramePlus2 is 248 wide with its card at 0, which gives 3 and 225. A new panel size therefore has
// to reach both tables.
constexpr Frame kFrames[] = {
    {"frmEssaiMemCpu", "Frame1", 12, 15, 15, 471, 12},
    {"frmEssaiMemCpu", "FramePlus2", 0, 15, 3, 225, 12},
    {"frmEssaiMemCpu", "Frame2", 12, 15, 15, 471, 12},
    {"frmEssaiMemCpu", "FramePlus3", 0, 15, 3, 127, 12},
    {"frmEssaiMemCpu", "Frame3", 12, 15, 15, 471, 12},
    {"frmEssaiMemCpu", "FramePlus7", 0, 15, 3, 125, 12},
    {"frmEssaiMemCpu", "FramePlus9", 0, 15, 3, 299, 12},
    {"frmEssaiMemCpu", "FramePlus6", 0, 15, 3, 125, 12},
    {"frmEssaiMemCpu", "FramePlus5", 0, 15, 3, 163, 12},
    {"frmEssaiMemCpu", "FramePlus1", 0, 15, 3, 105, 12},
    {"frmEssaiMemCpu", "Frame4", 12, 15, 15, 471, 12},
    {"frmEssaiMemCpu", "Frame5", 12, 15, 15, 471, 12},
    {"advance", "FramePlus10", 0, 15, 3, 298, 12},
};

// The side is in real pixels and is not scaled by DPI, and the place is valid in the 96 DPI atlas
// only. The largest icon must stay last, because icon() falls back to the last row when a larger
// side is asked for than any row has; the search for a fitting size itself does not depend on the
// order. The table must not become empty either, since that fallback reads its last element. An
// icon may share pixels with a picture: the one of 32 lies at 156, 1187, where Image1 has its 96
// DPI place.
constexpr Icon kIcons[] = {
    {16, {402, 1272}},
    {20, {382, 1272}},
    {24, {226, 1272}},
    {32, {156, 1187}},
    {48, {322, 1087}},
    {256, {517, 0}},
};

// The values are matched to the fields by position alone: caption, disabled caption, title,
// disabled title, focus ring inside a face, focus ring round a picture. All six have the same
// type, so two swapped values would still compile and only show on screen. The top byte is zero
// and carries no opacity, so code that needs a colour with alpha has to add it. In 0x15406E red is
// 0x15, green 0x40 and blue 0x6E.
constexpr TextColours kTextColours = {0xFFFFFFu, 0xF4F6F8u, 0x15406Eu, 0xB7C1CBu, 0xFFFFFFu, 0x38D1E0u};

} // namespace

// The rows give logical sizes only, so a reader of an atlas must compute the stored size with
// deviceLength(), as picture() does; plain truncation would miss a column or row. The Hover
// picture of PelmarCmd1 under "advance" is 105 wide: at 144 DPI that is (105 * 144 + 48) / 96 =
// 158, and the Pressed one indeed starts 158 further right, at x 158 after 0. Its height of 25
// becomes 38 in the same way, the step from 2647 to 2685.
std::span<const Picture> allPictures()
{
    return kPictures;
}

// Only panels with a title have a row, so frame() returns null for the Image, Shape and button
// names. The Normal and Disabled pictures of a panel share the one row, as the title does not move
// between looks.
std::span<const Frame> allFrames()
{
    return kFrames;
}

// The span takes its length from the array, so a row added to the table is seen by callers without
// a count to update. The same holds for the pictures and the frames.
std::span<const Icon> allIcons()
{
    return kIcons;
}

// The reference is to a constant with static storage, as are the rows behind the spans above, so
// callers may keep it, or a pointer to a row, for the whole run and read it from several threads
// without a lock.
const TextColours& textColours()
{
    return kTextColours;
}

} // namespace widgets::pictures
