/*
 * Names constant colours for sprites and user interface, built at compile time from hex RGB values
 * with an alpha that is 1 unless given. Drawing code derives shades from them with mix, darker and
 * lighter, so changing one value here also moves the tints made from it. Being inline, each
 * constant is one object shared by the sources that include the header.
 */
#pragma once

#include "Rgba.h"

namespace assetgen::palette {

// The one palette every sprite draws from, so the game reads as one piece.
inline constexpr Rgba outline = Rgba::hex(0x1a1c24);
inline constexpr Rgba shadow = Rgba::hex(0x000000, 0.30f);
inline constexpr Rgba white = Rgba::hex(0xffffff);
inline constexpr Rgba offWhite = Rgba::hex(0xe8eaee);

inline constexpr Rgba skin = Rgba::hex(0xe9b48e);
inline constexpr Rgba skinShade = Rgba::hex(0xc48a66);

inline constexpr Rgba playerJacket = Rgba::hex(0x1f9e96);
inline constexpr Rgba playerJacketShade = Rgba::hex(0x15706b);
inline constexpr Rgba playerHair = Rgba::hex(0x4a2f1f);
inline constexpr Rgba playerPants = Rgba::hex(0x2c3b5c);

inline constexpr Rgba enemySuit = Rgba::hex(0xa3322c);
inline constexpr Rgba enemySuitShade = Rgba::hex(0x6f1f1c);
inline constexpr Rgba enemyHair = Rgba::hex(0x1c1a1a);
inline constexpr Rgba enemyPants = Rgba::hex(0x553a2a);

inline constexpr Rgba shoes = Rgba::hex(0x25232a);
inline constexpr Rgba blood = Rgba::hex(0x8e1016);
inline constexpr Rgba bloodDark = Rgba::hex(0x5c080d);
inline constexpr Rgba bloodLight = Rgba::hex(0xb8232a);

inline constexpr Rgba metalDark = Rgba::hex(0x34373f);
inline constexpr Rgba metal = Rgba::hex(0x5d626d);
inline constexpr Rgba metalLight = Rgba::hex(0x9aa1ad);
inline constexpr Rgba wood = Rgba::hex(0x8c5a2f);
// woodTile moves each plank up to 0.4 of the way from floorWood to this colour.
inline constexpr Rgba woodLight = Rgba::hex(0xb07a45);
inline constexpr Rgba woodDark = Rgba::hex(0x5e3a1e);
inline constexpr Rgba brass = Rgba::hex(0xd9a83a);
inline constexpr Rgba brassLight = Rgba::hex(0xf2d27a);

inline constexpr Rgba bulletOrdinary = Rgba::hex(0xffd84a);
inline constexpr Rgba bulletRicochet = Rgba::hex(0x5fe36b);
inline constexpr Rgba bulletPiercing = Rgba::hex(0x4fc8ff);
inline constexpr Rgba bulletBreaching = Rgba::hex(0xff6a2a);
inline constexpr Rgba flash = Rgba::hex(0xfff2a8);
inline constexpr Rgba flashHot = Rgba::hex(0xffa53a);

// wallTile uses wall for the joints and wallTop for the bricks, so the pattern shows only while
// the two differ.
inline constexpr Rgba wall = Rgba::hex(0x3b3f4a);
inline constexpr Rgba wallTop = Rgba::hex(0x565c6b);
inline constexpr Rgba concrete = Rgba::hex(0x8d8f93);
inline constexpr Rgba floorWood = Rgba::hex(0x9b6a3c);
// The grout in floorTiles is this colour darkened by 0.35, so it follows a change here.
inline constexpr Rgba floorTile = Rgba::hex(0xc9c4b6);
inline constexpr Rgba floorTileDark = Rgba::hex(0x6f8f8c);
inline constexpr Rgba glass = Rgba::hex(0x9fd8ef, 0.45f);
// withAlpha replaces the 0.9 and does not scale it: withAlpha(0.75f) gives 0.75, not 0.675.
inline constexpr Rgba glassEdge = Rgba::hex(0xd8f3ff, 0.9f);

inline constexpr Rgba uiPanel = Rgba::hex(0x1f232c, 0.92f);
inline constexpr Rgba uiPanelLight = Rgba::hex(0x2c323e);
inline constexpr Rgba uiBorder = Rgba::hex(0xd7dbe2);
inline constexpr Rgba uiAccent = Rgba::hex(0x27c2b5);
inline constexpr Rgba uiAccentDark = Rgba::hex(0x178078);
inline constexpr Rgba uiOff = Rgba::hex(0x59606d);
// With goldDark below, this forms the two ends of the objective arrow's gradient.
inline constexpr Rgba gold = Rgba::hex(0xf4c542);
inline constexpr Rgba goldDark = Rgba::hex(0xb9871c);
inline constexpr Rgba danger = Rgba::hex(0xe0403a);

}  // namespace assetgen::palette
