#pragma once
// A collection component for the tests: records every property set and every call in order, serves
// scripted occurrences and fails the operation it is told to.

#include "banking/ComponenteCobranca.h"

namespace bankingtest {

class FakeCobranca : public banking::ComponenteCobranca {
public:
    void definir(const QString& p, const QString& v) override
    {
        registro << p + QStringLiteral("=") + v;
        ComponenteCobranca::definir(p, v);
    }
    int MascaraNossoNumero() const override { return 10; }
    void ImprimeBoletos() override { chamada(QStringLiteral("ImprimeBoletos")); }
    QString GravaArquivoRemessa() override
    {
        chamada(QStringLiteral("GravaArquivoRemessa"));
        return QString();
    }
    void CarregaArquivosRetorno() override
    {
        chamada(QStringLiteral("CarregaArquivosRetorno"));
        ocorrencias_ += roteiro;
    }
    QStringList LayoutsArquivoRemessa() const override { return {QStringLiteral("CNAB400")}; }

    QStringList registro;                          // properties and calls, in order
    QString falhar;                                // the call that throws ErroCobranca
    QVector<banking::OcorrenciaCobranca> roteiro; // what CarregaArquivosRetorno serves

private:
    void chamada(const QString& nome)
    {
        registro << nome + QStringLiteral("(") + QString::number(documentos_.size()) + QStringLiteral(")");
        if (nome == falhar)
            throw banking::ErroCobranca(QStringLiteral("falha simulada em ") + nome);
    }
};

} // namespace bankingtest
