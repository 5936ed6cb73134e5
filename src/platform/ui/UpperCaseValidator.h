#pragma once

#include <QValidator>

namespace ui {

// Upper-cases whatever is typed or pasted into a line edit as it arrives.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace ui
