#pragma once
// The sale the receipt layouts are read back from: document 77, 48 numbered items (long enough to break
// the letter page and the half sheets), a 5.00 discount and a 10.00 service, a cash down payment and
// three store-credit instalments of customer 7 (who also holds the loyalty card), a delivery with a
// 70-character observation, the weights, the terms in days and a two-line receipt message.

#include "platform/report/TextReport.h"
#include "printing/DadosCupom.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace recibotest {

inline Currency valor(const char* texto)
{
    return Currency::fromString(QString::fromLatin1(texto));
}

inline printing::ItemCupom item(int nr, const QString& codigo, const QString& produto, const char* qtd,
                                const char* original, const char* descUnit, const char* descPerc)
{
    printing::ItemCupom i;
    i.nrcontrole = nr;
    i.codigo = codigo;
    i.produto = produto;
    i.unidade = QStringLiteral("UN");
    i.quantidade = valor(qtd);
    i.precooriginal = valor(original);
    i.descontovalor = valor(descUnit);
    i.descontoperc = valor(descPerc);
    i.preco = i.precooriginal;
    i.total = (i.quantidade * i.precooriginal).rounded(2);
    return i;
}

inline printing::PagamentoCupom pagamento(const char* parcela, const char* tipo, const char* v, QDate vencimento)
{
    printing::PagamentoCupom p;
    p.nrparcela = QString::fromLatin1(parcela);
    p.tipopagamento = QString::fromLatin1(tipo);
    p.valor = valor(v);
    p.data = QDate(2026, 12, 10);
    p.vencimento = vencimento;
    return p;
}

// Document 41 of the shop in Curitiba, sold by ANA with seller 001 JOAO on 10/12/2026 at 10:00: no items
// nor payments yet.
inline printing::DadosCupom vendaDaLoja()
{
    printing::DadosCupom d;
    d.documento = 41;
    d.operador = QStringLiteral("ANA");
    d.dataHora = QStringLiteral("10/12/2026 10:00:00");
    d.fantasia = QStringLiteral("MERCADO BOM PRECO");
    d.endereco = QStringLiteral("RUA A 10");
    d.bairro = QStringLiteral("CENTRO");
    d.cidade = QStringLiteral("CURITIBA");
    d.estado = QStringLiteral("PR");
    d.telefone1 = QStringLiteral("4133330000");
    d.vendedor = QStringLiteral("001");
    d.nomeVendedor = QStringLiteral("JOAO");
    return d;
}

// A small cash sale: no customer, no delivery, no weights.
inline printing::DadosCupom vendaCurta()
{
    printing::DadosCupom d = vendaDaLoja();
    d.itens = {item(1, QStringLiteral("789"), QStringLiteral("ARROZ 5KG"), "1", "9.00", "1.00", "10"),
               item(2, QStringLiteral("790"), QStringLiteral("FEIJAO"), "2.5", "8.00", "0", "0"),
               item(3, QStringLiteral("791"), QStringLiteral("SAL"), "0.5", "4.00", "0", "0")};
    d.itens[0].total = valor("9.00");
    d.soma = valor("31.00");
    d.totalPago = valor("50.00");
    d.troco = valor("19.00");
    d.pagamentos = {pagamento("", "DH", "31.00", QDate(2026, 12, 10))};
    return d;
}

inline printing::DadosCupom vendaLonga()
{
    printing::DadosCupom d = vendaCurta();
    d.documento = 77;
    d.itens.clear();
    Currency soma;
    for (int n = 1; n <= 48; ++n) {
        const QString cod = QString::number(1000 + n);
        d.itens.push_back(n % 5 == 0
                              ? item(n, cod, QStringLiteral("PARAFUSO SEXTAVADO %1MM").arg(n), "3", "2.50", "0.50", "20")
                              : item(n, cod, QStringLiteral("PRODUTO %1").arg(n), "1", "1.00", "0", "0"));
        if (n % 5 == 0)
            d.itens.back().total = valor("6.00");
        soma += d.itens.back().total;
    }
    d.valorServicos = valor("10.00");
    d.descontoServicos = valor("2.00");
    d.desconto = valor("5.00");
    d.soma = soma + d.valorServicos - d.desconto; // 93.00 of items: 98.00
    d.crediario = valor("60.00");
    d.totalPago = valor("44.00");
    d.troco = valor("6.00");
    d.classe = QStringLiteral("A");
    d.cartaoFidelidade = QStringLiteral("7");
    d.cliente.codigo = QStringLiteral("7");
    d.cliente.nome = QStringLiteral("MARIA SOUZA");
    d.cliente.apelido = QStringLiteral("MARIAZINHA");
    d.cliente.cpf = QStringLiteral("52998224725");
    d.cliente.endereco = QStringLiteral("RUA B");
    d.cliente.numero = QStringLiteral("12");
    d.cliente.bairro = QStringLiteral("BOA VISTA");
    d.cliente.cidade = QStringLiteral("RECIFE");
    d.cliente.estado = QStringLiteral("PE");
    d.cliente.telefone = QStringLiteral("8133330000");
    d.pagamentos = {pagamento("", "DH", "38.00", QDate(2026, 12, 10)),
                    pagamento("1/3", "CR", "20.00", QDate(2027, 1, 9)),
                    pagamento("2/3", "CR", "20.00", QDate(2027, 2, 8)),
                    pagamento("3/3", "CR", "20.00", QDate(2027, 3, 10))};
    d.imprimePrazoDias = true;
    d.prazosDias = {QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")};
    d.imprimePeso = true;
    d.pesoBruto = valor("151.5");
    d.pesoLiquido = valor("150");
    d.observacoes = {QStringLiteral("VOLTE SEMPRE"), QStringLiteral("TROCAS EM 7 DIAS")};
    d.entrega.ativa = true;
    d.entrega.responsavel = QStringLiteral("PEDRO");
    d.entrega.endereco = QStringLiteral("RUA C");
    d.entrega.numero = QStringLiteral("5");
    d.entrega.cep = QStringLiteral("50000-000");
    d.entrega.bairro = QStringLiteral("DERBY");
    d.entrega.cidade = QStringLiteral("RECIFE");
    d.entrega.uf = QStringLiteral("PE");
    d.entrega.data = QStringLiteral("12/12/2026");
    d.entrega.hora = QStringLiteral("14:00");
    d.entrega.observacao = QString(60, QLatin1Char('a')) + QString(10, QLatin1Char('b'));
    d.avancoLinhas = QStringLiteral("3");
    return d;
}

// Every page's lines, trailing blanks removed, pages divided by a line "<FF>".
inline QString paginas(const report::TextReport& r)
{
    QStringList out;
    for (int p = 1; p <= r.page(); ++p) {
        if (p > 1)
            out << QStringLiteral("<FF>");
        out << r.pageLines(p);
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The expected dump of a layout, kept beside the tests (recibos/<name>.txt, UTF-8). With
// TOLV_GRAVAR_RECIBOS set, the dump is written there instead, to be read over and kept.
inline QString esperado(const QString& nome, const QString& atual)
{
    const QString arquivo = QStringLiteral(TOLV_RECIBOS_DIR "/") + nome + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("TOLV_GRAVAR_RECIBOS")) {
        QDir().mkpath(QStringLiteral(TOLV_RECIBOS_DIR));
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(atual.toUtf8());
        return atual;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(sem o arquivo ") + arquivo + QLatin1Char(')');
    return QString::fromUtf8(f.readAll());
}

} // namespace recibotest
