#pragma once
// A disk that cannot write, where no small file system can be mounted: while Limita() holds, no file of this
// process grows past its first byte (RLIMIT_FSIZE), and SIGXFSZ is ignored so that a write past it fails instead of
// ending the process; Libera() lifts both.
#include <csignal>

#include <sys/resource.h>

namespace teste {

class LimiteDeArquivo {
public:
    LimiteDeArquivo() = default;
    ~LimiteDeArquivo() { Libera(); }
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

    void Limita() {
        if (ativo_)
            return;
        ativo_ = true;
        sinal_ = ::signal(SIGXFSZ, SIG_IGN);
        define(1);
    }
    void Libera() {
        if (!ativo_)
            return;
        ativo_ = false;
        define(RLIM_INFINITY);
        ::signal(SIGXFSZ, sinal_);
    }

private:
    static void define(rlim_t bytes) {
        rlimit limite{};
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = bytes == RLIM_INFINITY ? limite.rlim_max : bytes;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }

    bool ativo_ = false;
    sighandler_t sinal_ = SIG_DFL;
};

}  // namespace teste
