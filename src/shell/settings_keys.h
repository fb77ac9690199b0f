// The settings file's sections and keys, each spelled here once: the settings reader and writer
// (settings_file.cpp) and the program location record (program_paths.cpp) name them through these.
#pragma once

namespace altiq {

struct SettingsKey {
    const char* section;
    const char* key;
};

inline constexpr const char* kPathsSection = "paths";
inline constexpr const char* kGeneralSection = "general";
inline constexpr const char* kDebugSection = "debug";
inline constexpr const char* kEnvironmentSection = "environment";
inline constexpr const char* kOptionsSection = "options";
inline constexpr const char* kOwnMethodSection = "TOVA";
inline constexpr const char* kKorvalinSection = "Korvalin";
inline constexpr const char* kTrackingSection = "tracking";
inline constexpr const char* kRecentSection = "recent";

inline constexpr SettingsKey kMotorFileKey{kPathsSection, "engine"};
inline constexpr SettingsKey kProgramFileKey{kPathsSection, "altiq"};
inline constexpr SettingsKey kHomeDirectoryKey{kPathsSection, "exe"};

inline constexpr SettingsKey kCalcMethodKey{kGeneralSection, "calc_engine"};
inline constexpr SettingsKey kUpdateModeKey{kGeneralSection, "update"};
inline constexpr SettingsKey kPlaybackSpeedKey{kGeneralSection, "playback"};
inline constexpr SettingsKey kIgnoreMissingMotorKey{kGeneralSection, "mtr_ignore"};
inline constexpr SettingsKey kFullScreenKey{kGeneralSection, "fullscreen"};
inline constexpr SettingsKey kDataBelowKey{kGeneralSection, "data_below"};
inline constexpr SettingsKey kPrintPage1Key{kGeneralSection, "print_1"};
inline constexpr SettingsKey kPrintPage2Key{kGeneralSection, "print_2"};
inline constexpr SettingsKey kVerboseKey{kDebugSection, "verbose"};

inline constexpr SettingsKey kAtmosphereModelKey{kEnvironmentSection, "model"};
inline constexpr SettingsKey kBaseAltitudeKey{kEnvironmentSection, "base_alt"};
inline constexpr SettingsKey kRodLengthKey{kEnvironmentSection, "rod_length"};
inline constexpr SettingsKey kSeaLevelTemperatureKey{kEnvironmentSection, "SLtemp"};
inline constexpr SettingsKey kSeaLevelPressureKey{kEnvironmentSection, "SLpress"};

inline constexpr SettingsKey kLinearUnitKey{kOptionsSection, "linear"};
inline constexpr SettingsKey kWeightUnitKey{kOptionsSection, "weight"};
inline constexpr SettingsKey kThrustUnitKey{kOptionsSection, "thrust"};
inline constexpr SettingsKey kTemperatureUnitKey{kOptionsSection, "temperature"};
inline constexpr SettingsKey kAltitudeReferenceKey{kOptionsSection, "altitude"};
inline constexpr SettingsKey kPressureUnitKey{kOptionsSection, "pressure"};
inline constexpr SettingsKey kVelocityUnitKey{kOptionsSection, "velocity"};
inline constexpr SettingsKey kAccelerationUnitKey{kOptionsSection, "acceleration"};
inline constexpr SettingsKey kDensityUnitKey{kOptionsSection, "density"};

inline constexpr SettingsKey kIntegrationKey{kOwnMethodSection, "integration"};
inline constexpr SettingsKey kTimeStepKey{kOwnMethodSection, "dt"};
inline constexpr SettingsKey kConstantDensityKey{kKorvalinSection, "Const_Rho"};
inline constexpr SettingsKey kMachTransitionKey{kKorvalinSection, "mCrit"};
inline constexpr SettingsKey kKorvalinReportKey{kKorvalinSection, "DTout"};
inline constexpr SettingsKey kBaselineUnitsKey{kTrackingSection, "baseline_units"};
inline constexpr SettingsKey kBaselineKey{kTrackingSection, "baseline"};
// The configurations last opened or saved, most recent first; the window reopens the first.
inline constexpr SettingsKey kRecentConfigKeys[] = {{kRecentSection, "config1"},
                                                    {kRecentSection, "config2"},
                                                    {kRecentSection, "config3"},
                                                    {kRecentSection, "config4"},
                                                    {kRecentSection, "config5"}};

}  // namespace altiq
