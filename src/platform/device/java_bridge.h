#pragma once
// The Android bridge: JavaClass (static fields and methods) and JavaObject (instance fields and
// methods). The names the desktop emulation answers are listed in android_names.h.
#include "platform/device/android_names.h"
#include "platform/device/java_class.h"
#include "platform/device/java_object.h"
