// UserAnalyticsEventConstants: the user category's event names and the device profile's keys.
#pragma once

namespace tarvel::UserAnalyticsEventConstants
{

// These constants are pointers to text, so compare them by content, for instance through
// std::string_view: == would compare addresses. The strings are the names used in the reports, so
// changing one renames that event or key for whoever reads them.
inline constexpr const char* ConversionEventName = "conversion_info";
inline constexpr const char* ApplicationStartEventName = "application_start";
inline constexpr const char* AppForeground = "app_fg";
inline constexpr const char* ServiceParameter = "_service";
inline constexpr const char* TimeInBackground = "time_in_bg";

inline constexpr const char* Model = "model";
inline constexpr const char* BatteryLevel = "battery_level";
inline constexpr const char* BatteryStatus = "battery_status";
// UserData starts both flags as false, so false can also mean that the native side has not
// answered yet.
inline constexpr const char* IsRooted = "is_rooted";
inline constexpr const char* IsEmulator = "is_emulator";
inline constexpr const char* GpuName = "gpu_name";
inline constexpr const char* GpuVendor = "gpu_vendor";
inline constexpr const char* GraphicsApi = "graphics_api";
inline constexpr const char* GpuIsMultithreaded = "gpu_is_multithreaded";
inline constexpr const char* GpuSize = "gpu_size";
inline constexpr const char* CpuInfo = "cpu_info";
// UserData also holds CpuNameSource, which has no key in this list.
inline constexpr const char* CpuName = "cpu_name";
inline constexpr const char* CpuType = "cpu_type";
inline constexpr const char* CpuVendor = "cpu_vendor";
inline constexpr const char* CpuCores = "cpu_cores";
// UserData holds both CPU frequencies in MHz, with 0 until they are reported.
inline constexpr const char* CpuFrequencyMax = "cpu_frequency_max";
inline constexpr const char* CpuFrequencyMin = "cpu_frequency_min";
// INativeUserData offers two readings of free RAM: the start-up value in its record and the
// current one from GetCurrentlyAvailableRam.
inline constexpr const char* RamFree = "ram_free";
inline constexpr const char* RamTotal = "ram_total";
inline constexpr const char* ScreenOrientation = "screen_orientation";
inline constexpr const char* Dpi = "dpi";
inline constexpr const char* ScreenWidth = "screen_width";
inline constexpr const char* ScreenHeight = "screen_height";
inline constexpr const char* Brightness = "brightness";
inline constexpr const char* StorageMainFree = "storage_main_free";
inline constexpr const char* StorageMainTotal = "storage_main_total";
// The extended storage sizes in UserData start at 0, so 0 free of 0 total can mean that nothing
// was reported.
inline constexpr const char* StorageSdFree = "storage_sd_free";
inline constexpr const char* StorageSdTotal = "storage_sd_total";
inline constexpr const char* Locale = "locale";
inline constexpr const char* Time = "time";
inline constexpr const char* ConnCarrier = "conn_carrier";
inline constexpr const char* ConnType = "conn_type";
// UserAnalyticsInfo::IsHeadphonesPlugged can return no value, while the start-up field in UserData
// is a plain bool.
inline constexpr const char* HeadphonesPlugged = "headphones_plugged";
// UserAnalyticsInfo::IsGdprZone returns an int, not a bool, because an absent flag is a third
// outcome.
inline constexpr const char* IsGdprZone = "is_gdpr_zone";
inline constexpr const char* EngineVersion = "engine_version";
inline constexpr const char* SdkVersion = "sdk_version";
inline constexpr const char* VolumeMusicValue = "volume_music_value";
inline constexpr const char* VolumeMusicMuted = "volume_music_muted";

}  // namespace tarvel::UserAnalyticsEventConstants
