#pragma once
// What the tax file's record writers share: the record builder and the small readers of a row. Only the
// writer's own files include it.

#include "tax_files/Sef.h"

#include <QStringList>
#include <vector>

namespace sef::detalhe {

inline const QStringList& tributadasEntrada()
{
    static const QStringList l = {QStringLiteral("000"), QStringLiteral("100"), QStringLiteral("020"),
                                  QStringLiteral("060"), QStringLiteral("110"), QStringLiteral("010"),
                                  QStringLiteral("120"), QStringLiteral("210"), QStringLiteral("200")};
    return l;
}
inline const QStringList& tributadasSaida()
{
    static const QStringList l = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("02"),
                                  QStringLiteral("20")};
    return l;
}

// One record being built: its fields in order; an amount or quantity that has no place in its field
// (negative) stops the run naming the record and the document.
class Registro {
public:
    Registro(QString tipo, QString documento) : tipo_(std::move(tipo)), documento_(std::move(documento))
    {
        linha_ = tipo_;
    }
    Registro& texto(const QString& v, int largura)
    {
        linha_ += campoTexto(v, largura);
        return *this;
    }
    Registro& zeros(const QString& v, int largura)
    {
        linha_ += campoZeros(v, largura);
        return *this;
    }
    Registro& valor(Currency v, int largura = 13)
    {
        if (largura <= 0)
            return *this;
        return acrescentar(campoValor(v, largura), v, 2);
    }
    Registro& quantidade(Currency q, int largura)
    {
        return acrescentar(campoQuantidade(q, largura), q, 3);
    }
    Registro& aliquota(Currency v)
    {
        linha_ += campoAliquota(v);
        return *this;
    }
    Registro& data(const QDate& d, int largura = 8)
    {
        linha_ += CompletaEspacos(campoData(d), largura);
        return *this;
    }
    const QString& linha() const { return linha_; }

private:
    Registro& acrescentar(const std::optional<QString>& t, Currency v, int decimais)
    {
        if (!t)
            throw ErroSef(QStringLiteral("Valor negativo (%1) no registro %2 do documento %3: o arquivo não tem "
                                         "lugar para o sinal.")
                              .arg(v.toString(decimais), tipo_, documento_)
                              .toStdString());
        linha_ += *t;
        return *this;
    }
    QString tipo_, documento_, linha_;
};

inline QString txt(const DataSet& d, const char* coluna)
{
    return d.field(QLatin1String(coluna)).asString();
}
inline Currency val(const DataSet& d, const char* coluna)
{
    return d.field(QLatin1String(coluna)).asCurrency();
}
inline QDate dia(const DataSet& d, const char* coluna)
{
    const Field f = d.field(QLatin1String(coluna));
    return f.isNull() ? QDate() : f.asDate();
}
inline QString txt(const DataSet& d, int linha, const char* coluna)
{
    return d.field(linha, QLatin1String(coluna)).asString();
}
inline Currency val(const DataSet& d, int linha, const char* coluna)
{
    return d.field(linha, QLatin1String(coluna)).asCurrency();
}
inline QString semPonto(const QString& t)
{
    QString r = t;
    r.remove(QLatin1Char('.'));
    return r;
}
inline QString ultimos6(const QString& t)
{
    return t.size() > 6 ? t.right(6) : t;
}
// The state registration of a participant: trimmed, "ISENTO" when empty or all zeros, without "." and
// "-".
inline QString registroDoEmitente(const QString& inscricao)
{
    const QString ie = inscricao.trimmed();
    if (ie.isEmpty() || inscricao == QStringLiteral("00000000000000"))
        return QStringLiteral("ISENTO");
    return semPontuacao(ie);
}
inline QString situacao(const QString& situacaoNF)
{
    return situacaoNF == QStringLiteral("02") ? QStringLiteral("S") : QStringLiteral("N");
}

// Line totals that add up to the whole: each line's own amount less an even share of the difference,
// rounded to the cent; the last line takes what remains.
inline std::vector<Currency> repartir(const std::vector<Currency>& linhas, Currency todo)
{
    std::vector<Currency> r;
    if (linhas.empty())
        return r;
    Currency soma;
    for (Currency v : linhas)
        soma += v;
    const Currency correcao = (soma - todo) / std::int64_t(linhas.size());
    Currency acumulado;
    for (size_t i = 0; i + 1 < linhas.size(); ++i) {
        r.push_back((linhas[i] - correcao).rounded(2));
        acumulado += r.back();
    }
    r.push_back(todo.rounded(2) - acumulado);
    return r;
}

} // namespace sef::detalhe
