#include "fiscal/NaoFiscal.h"

#include "fiscal/ModeloECF.h"

using fiscal::Impressora;
using fiscal::Retorno;

Retorno ImprimirComprovanteVinculado(const Impressora& imp, const QString& acao, const QString& forma, Currency quantia,
                                     const QString& texto)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).comprovanteVinculado(r, imp, fiscal::acaoDocumento(acao), forma, quantia, texto);
    return r;
}

Retorno ImprimirRelatorioGerencial(const Impressora& imp, const QString& texto, const QString& acao)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).relatorioGerencial(r, fiscal::acaoDocumento(acao), texto);
    return r;
}

Retorno RelatorioGerencialECF(const Impressora& imp, const QStringList& textos)
{
    return fiscal::comandosECF(imp.modelo).relatorioGerencialCompleto(textos);
}

Retorno SangriaECF(const Impressora& imp, Currency quantia)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).sangria(r, quantia);
    return r;
}

Retorno AbrirGavetaECF(const Impressora& imp)
{
    Retorno r;
    fiscal::comandosGaveta(imp.modeloGaveta).abrirGaveta(r);
    return r;
}
