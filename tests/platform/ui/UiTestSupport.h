#pragma once

#include <gtest/gtest.h>

#include "platform/ui/Context.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"

// Scripted boxes and modal forms that fail the running test on anything unexpected.
struct ScriptedUi {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    ui::ScriptedMessages messages{&ScriptedUi::fail};
    ui::ScriptedModal modal{&ScriptedUi::fail};
    ui::Context context{messages, &modal};
};
