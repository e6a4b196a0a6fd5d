/*
 * Builds the one table of colours and scenery for the five lands, which art reads by index or
 * through the by-name accessors in the header.
 */
#include "Palette.h"

namespace lollan::sprites {

// Row order matters: dark() reads row 0 and rainbow() row 4, so moving a row recolours art
// elsewhere. Values fill Land by position, nine colours and then the scenery.
const Land kLands[5] = {
    // DARK LAND
    {hex("#3360b4"), hex("#151264"), hex("#4f20aa"), hex("#07062a"), hex("#4f20aa"), hex("#2b2478"), hex("#151264"),
     hex("#cfd8ff"), hex("#f2b632"), Scenery::Night},
    // MAGIC LAND
    {hex("#2d5caa"), hex("#100243"), hex("#4f20aa"), hex("#100243"), hex("#2d5caa"), hex("#3a2a8c"), hex("#1c0e5e"),
     hex("#a8e4ff"), hex("#f2b632"), Scenery::Magic},
    // MAGMA LAND
    {hex("#a04124"), hex("#a8312a"), hex("#ff3b57"), hex("#1e0707"), hex("#a04124"), hex("#4a1410"), hex("#2a0a08"),
     hex("#ffb36b"), hex("#f5a623"), Scenery::Magma},
    // SWEET LAND
    {hex("#385302"), hex("#6f9d2d"), hex("#2dc326"), hex("#d9f5ff"), hex("#f3fbd6"), hex("#8fc24a"), hex("#4f9a23"),
     hex("#ffffff"), hex("#f7b731"), Scenery::Sweet},
    // RAINBOW LAND
    {hex("#f4aada"), hex("#ba529d"), hex("#a54e93"), hex("#f9c7e6"), hex("#ba529d"), hex("#d77bbb"), hex("#a54e93"),
     hex("#ffffff"), hex("#f7c04a"), Scenery::Rainbow},
};

}  // namespace lollan::sprites
