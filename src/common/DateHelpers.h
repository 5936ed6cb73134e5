#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

namespace common {

// A date helper given dates it cannot work with; the message is ready for the user.
class DateError : public std::runtime_error {
public:
    explicit DateError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Parses a day/month/year text ("17/08/2007"); an invalid text throws DateError with the user's message.
QDate ValidaData(const QString& text);

struct Idade {
    int anos = 0;
    int meses = 0;
};
// Age in whole years and months at `later` of somebody born on `earlier`. Dates in the wrong order throw
// DateError instead of giving a wrapped-around age.
Idade CalculaIdade(const QDate& earlier, const QDate& later);

int DiasNoMes(int month, int year);

// The date `n` working days (Monday to Friday) after `date`.
QDate SomaDiasUteis(const QDate& date, int n);

int AnoData(const QDate& date);

// Month name in capitals ("MARÇO") from a "dd/mm/yyyy" text; a text that is not such a date throws DateError.
QString NomeMes(const QString& ddmmyyyy);

// True when the text of a date edit holds only its mask ("  /  /    "), i.e. nothing was typed.
bool DataVazia(const QString& maskedText);

}  // namespace common
