// MusicManager and SFXManager on a controller object wired as the game authors it,
// over a silent audio output.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "persistence/save_data.h"
#include "platform/audio/audio_test_support.h"
#include "platform/core/random.h"
#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"

namespace velkor {
namespace {

using platform::AudioSource;
using platform::GameObject;

// Where the two managers sit: both on the controller's object, or each on a child of
// its own; and which of them comes first.
struct Placement {
  // Decides the order of the AddComponent calls in Build.
  bool musicFirst = true;
  bool onChildren = false;
};
constexpr Placement kPlacements[] = {{true, false}, {false, false}, {true, true}, {false, true}};

// Each test calls Build, then Activate, and only then uses the managers. Build may be called again
// in the same test once the old controller is destroyed and effects_ is cleared.
class ManagersTest : public test::AudioTest {
 protected:
  ManagersTest() {
    // Storage has to be open before the volumes are saved. Tests that store no volumes of their
    // own expect this 0.8 on their sources.
    platform::Storage::Open(folder_.Path());
    SaveData::VolumSound(0.8f);
    SaveData::VolumMusic(0.8f);
  }

  // Adds a source under the controller, so controller_ must be set first.
  AudioSource& Child(const char* name, const char* clip) {
    auto& source = GameObject::Create(name, controller_).AddComponent<AudioSource>();
    source.SetClip(clip);
    return source;
  }

  // The controller's object, inactive until Activate: both music sources, the six
  // effect sources and the two managers, placed as asked.
  void Build(Placement placement = {}, bool mute = false) {
    controller_ = &GameObject::Create("Controller");
    // Switched off before anything is added, so the managers wake in Activate, after their
    // references have been filled in.
    controller_->SetActive(false);
    menuMusic_ = &Child("MenuMusic", "tone");
    gameMusic_ = &Child("GameMusic", "");
    // The order matters: addEffects below wires these sources by index, from 0 for BeepLow to 5
    // for SoundFX.
    for (const char* name : {"BeepLow", "BeepHigh", "Score", "MenuButton", "LevelUnlocked", "SoundFX"}) {
      effects_.push_back(&Child(name, "blip"));
    }
    const auto holder = [&](const char* name) {
      return placement.onChildren ? &GameObject::Create(name, controller_) : controller_;
    };
    const auto addMusic = [&] {
      music_ = &holder("Music")->AddComponent<MusicManager>();
      music_->mute = mute;
      music_->musicList = {"track_a", "track_b", "track_c"};
      music_->menuMusic = menuMusic_;
      music_->gameMusic = gameMusic_;
    };
    const auto addEffects = [&] {
      sfx_ = &holder("Effects")->AddComponent<SFXManager>();
      sfx_->beepLow = effects_[0];
      sfx_->beepHigh = effects_[1];
      sfx_->scoreSFX = effects_[2];
      sfx_->menuButtonSFX = effects_[3];
      sfx_->levelUnlockedSFX = effects_[4];
      sfx_->soundFX = effects_[5];
    };
    if (placement.musicFirst) {
      addMusic();
      addEffects();
    } else {
      addEffects();
      addMusic();
    }
  }

  void Activate() {
    controller_->SetActive(true);
    Frames(1);
  }

  void ExpectVolumes(float music, float effects) {
    EXPECT_FLOAT_EQ(menuMusic_->volume(), music);
    EXPECT_FLOAT_EQ(gameMusic_->volume(), music);
    for (const AudioSource* effect : effects_) EXPECT_FLOAT_EQ(effect->volume(), effects) << effect->gameObject().name();
  }

  platform::TempFolder folder_;
  // These pointers refer to objects in the scene and own nothing. After DestroyImmediate they
  // dangle until the next Build sets them again.
  GameObject* controller_ = nullptr;
  AudioSource* menuMusic_ = nullptr;
  AudioSource* gameMusic_ = nullptr;
  std::vector<AudioSource*> effects_;
  MusicManager* music_ = nullptr;
  SFXManager* sfx_ = nullptr;
};

TEST_F(ManagersTest, GameMusicPicksEveryTrackAtRandomAndNoneOutsideTheList) {
  Build();
  Activate();
  // A fixed seed makes the picks the same on every run. An even spread of 300 picks over three
  // tracks is 100 each, so the bound of 60 leaves room for chance.
  platform::Random::InitState(7);
  std::map<std::string, int> picks;
  for (int i = 0; i < 300; ++i) {
    music_->PlayGameMusic(true);
    ++picks[gameMusic_->clip()];
    EXPECT_TRUE(gameMusic_->isPlaying());
    EXPECT_TRUE(gameMusic_->loop());
  }
  // Exactly three keys rules out a clip from outside the list. It has to come before the loop,
  // where picks[track] would add a missing key.
  ASSERT_EQ(picks.size(), 3u);
  for (const char* track : {"track_a", "track_b", "track_c"}) EXPECT_GT(picks[track], 60) << track;
}

TEST_F(ManagersTest, GameMusicLoopsUntilStoppedAndAnEmptyListPlaysNone) {
  Build();
  Activate();
  music_->PlayGameMusic(true);
  Frames(300);  // 5 s of two-second tracks
  EXPECT_TRUE(gameMusic_->isPlaying());
  music_->PlayGameMusic(false);
  EXPECT_FALSE(gameMusic_->isPlaying());

  // The music is started again first, so the call with an empty list has to stop a playing source
  // and not merely leave a silent one alone.
  music_->PlayGameMusic(true);
  music_->musicList.clear();
  music_->PlayGameMusic(true);
  EXPECT_FALSE(gameMusic_->isPlaying());
}

TEST_F(ManagersTest, MenuMusicStartsLoopingAndStops) {
  Build();
  Activate();
  music_->PlayMenuMusic(true);
  EXPECT_TRUE(menuMusic_->isPlaying());
  EXPECT_TRUE(menuMusic_->loop());
  music_->PlayMenuMusic(false);
  EXPECT_FALSE(menuMusic_->isPlaying());
}

TEST_F(ManagersTest, PitchBendsOnlyTheGameMusicAndOnlyOnceItHasATrack) {
  Build();
  Activate();
  // No track has been picked yet, so this call must leave the pitch at 1.
  music_->ChangeMusicPitch(1.2f);
  EXPECT_FLOAT_EQ(gameMusic_->pitch(), 1.0f);
  music_->PlayMenuMusic(true);
  music_->PlayGameMusic(true);
  music_->ChangeMusicPitch(0.4f);  // death
  EXPECT_FLOAT_EQ(gameMusic_->pitch(), 0.4f);
  music_->ChangeMusicPitch(1.0f);  // the next run start
  EXPECT_FLOAT_EQ(gameMusic_->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(menuMusic_->pitch(), 1.0f);
}

TEST_F(ManagersTest, EachSliderReachesExactlyItsSources) {
  Build();
  Activate();
  sfx_->SetVolumMusic(0.3f);
  ExpectVolumes(0.3f, 0.8f);
  // Despite its name, this setter reaches only the effect sources: the music stays at the 0.3 set
  // just before.
  sfx_->SetVolumAllAudio(0.6f);
  ExpectVolumes(0.3f, 0.6f);
}

// The effects manager takes the music sources from the music manager as it wakes,
// also when the music manager has not woken yet.
TEST_F(ManagersTest, FirstActivationAppliesTheStoredVolumesWhereverTheManagersSit) {
  struct Case {
    float music;
    float sound;
  };
  // Neither pair matches the fixture's 0.8, so the expected volumes can only come from what this
  // round stored. The zeros check that a stored 0 is applied as a real volume. With four
  // placements each, that makes eight builds.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 0.5f}}) {
    for (const Placement& placement : kPlacements) {
      SCOPED_TRACE(::testing::Message() << c.music << " music first " << placement.musicFirst
                                      << " on children " << placement.onChildren);
      SaveData::VolumMusic(c.music);
      SaveData::VolumSound(c.sound);
      // Captures from before Build, so a message logged while wiring or waking fails the round.
      platform::LogCapture log;
      Build(placement);
      Activate();
      EXPECT_EQ(sfx_->BGMusic.Get(), menuMusic_);
      EXPECT_EQ(sfx_->BG2Music.Get(), gameMusic_);
      ExpectVolumes(c.music, c.sound);
      EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
      platform::DestroyImmediate(*controller_);
      // Build appends to effects_. Left uncleared, the next round would wire its manager to the
      // first six entries, which point at destroyed sources.
      effects_.clear();
    }
  }
}

TEST_F(ManagersTest, MuteSilencesTheGameMusicOverTheStoredVolumeInEitherOrder) {
  for (const Placement& placement : kPlacements) {
    SCOPED_TRACE(::testing::Message() << "music first " << placement.musicFirst << " on children "
                                    << placement.onChildren);
    Build(placement, true);
    Activate();
    // The stored music volume is 0.8 and reaches both music sources, as the menu music shows. The
    // mute has to hold for the game music whichever manager comes first.
    EXPECT_FLOAT_EQ(gameMusic_->volume(), 0.0f);
    EXPECT_FLOAT_EQ(menuMusic_->volume(), 0.8f);
    platform::DestroyImmediate(*controller_);
    effects_.clear();
  }
}

TEST_F(ManagersTest, PlaySoundLeavesTheOneShotSourceItsOwnClip) {
  Build();
  Activate();
  sfx_->PlaySound("tone");
  // The sound is played beside the source's own clip: "tone" does not replace "blip", and the
  // source does not count as playing.
  EXPECT_EQ(effects_[5]->clip(), "blip");
  EXPECT_FALSE(effects_[5]->isPlaying());
}

}  // namespace
}  // namespace velkor
