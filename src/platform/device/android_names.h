#pragma once
// The Java classes, fields and methods the desktop emulation of the Android bridge answers.
namespace engine::android {

// Haptic feedback: JavaClass(kHapticFeedbackConstants).GetStatic<int>(kVirtualKey) is 1;
// JavaClass(kPlayerClass).GetStatic<JavaObject>(kCurrentActivity) is the activity, whose field
// kPlayerView is the view the game draws in; view.Call<bool>(kPerformHapticFeedback, key)
// gives one pulse of the haptics device and answers true.
inline constexpr const char* kHapticFeedbackConstants = "android.view.HapticFeedbackConstants";
inline constexpr const char* kVirtualKey = "VIRTUAL_KEY";
inline constexpr const char* kPlayerClass = "com.beltdrop.player.GamePlayer";
inline constexpr const char* kCurrentActivity = "currentActivity";
inline constexpr const char* kPlayerView = "mPlayerView";
inline constexpr const char* kPerformHapticFeedback = "performHapticFeedback";
inline constexpr const char* kActivityClass = "android.app.Activity";
inline constexpr const char* kViewClass = "android.view.View";

// The in-house plug-ins (static methods; extra arguments such as a context are ignored).
inline constexpr const char* kBroadcastClass = "com.tamberplugins.broadcast.AppDelegateBroadcast";  // "Start"
inline constexpr const char* kStart = "Start";
inline constexpr const char* kDeviceSettingsClass = "com.tamberplugins.device.DeviceSettings";
inline constexpr const char* kCheckWriteExternalPermission = "CheckWriteExternalPermission";            // bool: Permissions answer
inline constexpr const char* kRequestWriteExternalStoragePermission = "RequestWriteExternalStoragePermission";  // asks Permissions
inline constexpr const char* kGetLanguageCode = "GetLanguageCode";  // text, e.g. "en"
inline constexpr const char* kGetCountry = "GetCountry";            // text, e.g. "US"

inline constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

}  // namespace engine::android
