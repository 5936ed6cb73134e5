#pragma once

#include "platform/ui/Messages.h"

namespace ui {

// The real boxes (QMessageBox), modal to the application's active window.
class MessageBoxes : public Messages {
public:
    void info(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
};

}  // namespace ui
