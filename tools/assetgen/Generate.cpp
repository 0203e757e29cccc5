/*
 * Runs all the asset generators one after another against a single sink, which is the only thing
 * they are handed in common besides the two character looks. The readme step has to stay at the
 * end.
 */
#include "Generate.h"

#include "AnimationSets.h"
#include "AppIcon.h"
#include "CharacterSprites.h"
#include "EffectSprites.h"
#include "IconSprites.h"
#include "LevelSprites.h"
#include "Music.h"
#include "Palette.h"
#include "Readme.h"
#include "SoundEffects.h"
#include "UiSprites.h"
#include "WeaponSprites.h"

namespace assetgen {

void generateAll(AssetSink& sink) {
  // The look is filled by position: group, jacket, shade, hair, pants. The four colours share one
  // type, so swapping two would still compile.
  generateCharacterSprites(
      sink, {"player", palette::playerJacket, palette::playerJacketShade, palette::playerHair, palette::playerPants});
  generateCharacterSprites(
      sink, {"enemy", palette::enemySuit, palette::enemySuitShade, palette::enemyHair, palette::enemyPants});
  generateWeaponSprites(sink);
  generateEffectSprites(sink);
  generateLevelSprites(sink);
  generateUiSprites(sink);
  generateIconSprites(sink);
  generateAppIcon(sink);
  generateSoundEffects(sink);
  generateMusic(sink);
  generateAnimationSets(sink);
  generateReadmes(sink);  // last: it lists what the others wrote
}

}  // namespace assetgen
