// OrvantaConstants: the in-house analytics module's event names, parameter names and store keys.
#pragma once

#include <string_view>

namespace tarvel
{

// Groups the strings by role, so the same identifier can stand for different text in different
// groups: FirebaseAppInstanceId is "sdk_fbs_app_instance_id" as an event but "app_instance_id" as
// a parameter. The views refer to string literals, so they stay valid for the whole run and can be
// passed on without copying.
struct OrvantaConstants
{
    static constexpr std::string_view ServiceName = "Orvanta";

    // These strings are what the service receives as event names, so editing one starts a separate
    // event there instead of renaming the old one.
    struct EventName
    {
        static constexpr std::string_view LevelStart = "game_start_level";
        static constexpr std::string_view LevelContinue = "game_continue_level";
        // The identifier says finish but the text says complete; OrvantaGame returns it as its
        // level-complete event name.
        static constexpr std::string_view LevelFinish = "game_complete_level";
        static constexpr std::string_view LevelFail = "game_fail_level";
        static constexpr std::string_view TvSdkInit = "tv_sdk_init";
        static constexpr std::string_view CmpChoice = "cmp_choice";
        static constexpr std::string_view CmpUpdateTryShow = "cmp_update_try_show";
        static constexpr std::string_view AppsFlyerId = "sdk_appsflyer_id";
        static constexpr std::string_view AppsFlyerIdChanged = "sdk_appsflyer_id_changed";
        static constexpr std::string_view DeepLinkReceived = "appsflyer_deeplink_received";
        static constexpr std::string_view FirebaseAppInstanceId = "sdk_fbs_app_instance_id";
        static constexpr std::string_view FirebaseAppInstanceIdChanged = "sdk_fbs_app_instance_id_changed";
    };

    struct ParameterName
    {
        static constexpr std::string_view Message = "message";
        // OrvantaGame writes this key and level_id before merging the caller's data, which
        // therefore cannot replace them in level events.
        static constexpr std::string_view LevelNumber = "level_number";
        static constexpr std::string_view LevelId = "level_id";
        static constexpr std::string_view Num = "num";
        static constexpr std::string_view Time = "time";
        static constexpr std::string_view AdditionalConsents = "addtl_consents";
        static constexpr std::string_view TcfString = "tcf_string";
        static constexpr std::string_view TimeSinceStartup = "time_since_startup";
        static constexpr std::string_view SdkInitTime = "sdk_init_time";
        static constexpr std::string_view WithoutUserSdkInitTime = "sdk_init_time_no_user";
        static constexpr std::string_view ModulesInfo = "modules_info";
        static constexpr std::string_view InitTime = "init_time";
        static constexpr std::string_view WithoutUserInitTime = "init_time_no_user";
        static constexpr std::string_view AppsFlayerId = "appsflyer_device_id";
        static constexpr std::string_view FirebaseAppInstanceId = "app_instance_id";
    };

    // Keys for stored values: after a change to the text, a value saved under the old key is no
    // longer found.
    struct SaveKeys
    {
        static constexpr std::string_view AFUserId = "appsFlyerUserId";
        static constexpr std::string_view FbsUserId = "firebaseUserId";
    };
};

}  // namespace tarvel
