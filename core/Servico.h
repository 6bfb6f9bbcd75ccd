#pragma once
// The defaults of the services a subsystem offers others (<subsystem>/Servicos.h): a service that app/
// has not installed says so plainly when called, naming itself, instead of doing nothing.
//
//   struct Servicos {
//       std::function<bool(QWidget*)> abrirCaixa = servico::ausente<bool(QWidget*)>("caixa: abrir caixa");
//   };

#include <functional>
#include <stdexcept>
#include <string>

namespace servico {

// Thrown by a service that is not installed.
class NaoInstalado : public std::logic_error {
public:
    explicit NaoInstalado(const char* nome) : std::logic_error(std::string("Serviço não instalado: ") + nome) {}
};

template <class F>
struct Ausente;

template <class R, class... A>
struct Ausente<R(A...)> {
    static std::function<R(A...)> fazer(const char* nome)
    {
        return [nome](A...) -> R { throw NaoInstalado(nome); };
    }
};

// A function of the service's signature that throws NaoInstalado(nome).
template <class F>
std::function<F> ausente(const char* nome)
{
    return Ausente<F>::fazer(nome);
}

} // namespace servico
