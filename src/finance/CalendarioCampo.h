#pragma once

#include <QString>

namespace common {
class Sessao;
}
namespace ui {
class Context;
class MaskEdit;
}  // namespace ui

namespace finance {

// A date box's "Calend" button: the calendar opens on the date typed (today when none; a date that is no
// date is refused with the focus on the box) and a confirmed choice is written into the box.
void CalendarioCampo(common::Sessao& sessao, ui::Context& context, ui::MaskEdit* data, const QString& sufixo);

}  // namespace finance
