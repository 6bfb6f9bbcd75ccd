#include "platform/ui/RajadasDeTeclas.h"

namespace ui {

std::shared_ptr<RajadasDeTeclas::Rajada> RajadasDeTeclas::sozinha()
{
    auto r = std::make_shared<Rajada>();
    r->decisao = Decisao::Pessoa;
    return r;
}

void RajadasDeTeclas::fecharComoPessoa()
{
    if (aberta_ && aberta_->decisao == Decisao::Indecisa)
        aberta_->decisao = Decisao::Pessoa;
    aberta_.reset();
}

void RajadasDeTeclas::encerrarAberta()
{
    fecharComoPessoa();
}

std::shared_ptr<RajadasDeTeclas::Rajada> RajadasDeTeclas::pressionada(Tipo tipo, uint32_t momento)
{
    // The display's clock wraps after some 49 days: the difference is taken modulo 2^32.
    const bool junto = aberta_ && uint32_t(momento - ultima_) <= kIntervaloLeitor;
    ultima_ = momento;
    switch (tipo) {
    case Tipo::Modificador:
        // Shift before a '*', pressed with the characters around it, belongs to their burst; alone it
        // opens one that the next key decides (Alt then 3 is a person's command).
        if (junto)
            return aberta_;
        fecharComoPessoa();
        aberta_ = std::make_shared<Rajada>();
        return aberta_;
    case Tipo::Caractere:
        if (junto) {
            ++aberta_->caracteres;
            return aberta_;
        }
        fecharComoPessoa();
        aberta_ = std::make_shared<Rajada>();
        aberta_->caracteres = 1;
        return aberta_;
    case Tipo::Enter:
        if (junto && aberta_->caracteres >= kMinimoCaracteres) {
            auto codigo = std::move(aberta_);
            codigo->decisao = Decisao::Codigo;
            return codigo;
        }
        fecharComoPessoa();
        return sozinha();
    case Tipo::Comando:
        break;
    }
    fecharComoPessoa();
    return sozinha();
}

} // namespace ui
