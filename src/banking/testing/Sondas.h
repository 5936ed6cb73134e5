#pragma once

#include <QByteArrayView>

// Entries for fuzzing and for the random-input test: any bytes in, never a crash, an out-of-range read or a
// hang. The library's own errors (banking::Erro) are expected answers to bad input and are swallowed; any
// other exception escapes, as a fault.
namespace banking::testes {

// The bytes as a return file: recognition and the recognised bank's reader, then every registered bank's
// reader over the same lines. Checks that a failed reading leaves no títulos.
void SondarRetorno(QByteArrayView bytes);

// The bytes as a barcode text and as slip fields: bars, image, typeable line, check digits, field formatting
// and a título's code through every registered bank that makes codes.
void SondarCodigo(QByteArrayView bytes);

}  // namespace banking::testes
