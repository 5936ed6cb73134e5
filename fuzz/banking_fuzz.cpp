// libFuzzer entry over the bank library: the first byte picks the return reader (recognition and every
// registered bank) or the barcode routines (bars, image, typeable line, check digits, field formatting).
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DVESK_FUZZ=ON
//   cmake --build build-fuzz --target banking_fuzz && build-fuzz/fuzz/banking_fuzz -max_total_time=60
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

#include "banking/testing/Sondas.h"
#include "banking/testing/cbCob999.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    banking::testes::RegistrarBancosDeTeste();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0)
        banking::testes::SondarRetorno(bytes);
    else
        banking::testes::SondarCodigo(bytes);
    return 0;
}
