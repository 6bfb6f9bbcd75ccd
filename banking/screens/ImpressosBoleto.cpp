/*
 * Lays out the boleto papers from a list of instalments: text on pre-printed forms, envelopes and
 * address labels. The first two write to a TextReport at fixed lines and columns and start a new
 * page before each instalment but the first. The labels go to a graphic Document, where
 * posicaoEtiqueta turns a running number into page and corner. The functions only build and return
 * the report; printing or previewing it is left to the caller.
 */
#include "banking/screens/ImpressosBoleto.h"

namespace banking {

namespace {

// The comma is written even when the number is empty, so such an address ends in a comma.
QString enderecoComNumero(const QString& endereco, const QString& numero)
{
    return endereco + QStringLiteral(",") + numero;
}

} // namespace

// Lines and columns match the boxes of the pre-printed form, so moving one shifts the text out of
// its box. The report is opened before the first print and closed before it is returned.
report::TextReport boletosTexto(const QVector<ParcelaBoleto>& parcelas, const QString& localPagamento,
                                const QString& instrucoes)
{
    report::TextReport r(80, 32);
    r.setTitle(QStringLiteral("Boleto Bancário"));
    r.open();
    const QStringList linhasInstrucao = instrucoes.split(QLatin1Char('\n'));
    const QString data = QStringLiteral("dd/MM/yyyy");
    const QString mascara = QStringLiteral("###,##0.00");
    for (int i = 0; i < parcelas.size(); ++i) {
        if (i > 0)
            r.newPage();
        const ParcelaBoleto& p = parcelas.at(i);
        r.print(3, 1, localPagamento, report::Pitch12);
        r.print(3, 55, p.vencimento.toString(data), report::Bold);
        r.print(8, 1, p.datacompra.toString(data), report::Condensed);
        r.print(8, 12, QString::number(p.documento), report::Condensed);
        r.printValue(10, 50, mascara, p.valorcli + p.desconto);
        r.printValue(12, 50, mascara, p.desconto);
        for (int k = 0; k < 4; ++k)
            r.print(12 + k, 2, QString(linhasInstrucao.value(k)).remove(QLatin1Char('\r')));
        r.print(22, 2,
                QStringLiteral("Código: ") + QString::number(p.codigo) + QStringLiteral(" ") + p.nomeCliente +
                    QStringLiteral(" - CNPJ:") + p.cnpj + QStringLiteral(" - CPF : ") + p.cpf);
        r.print(23, 2, enderecoComNumero(p.endereco, p.numero) + QStringLiteral(" - ") + p.bairro);
        r.print(24, 2, p.cidade + QStringLiteral("- ") + p.estado + QStringLiteral(" CEP: ") + p.cep);
    }
    r.close();
    return r;
}

report::TextReport envelopes(const QVector<ParcelaBoleto>& parcelas, const Remetente* remetente)
{
    report::TextReport r(80, 35);
    r.setTitle(QStringLiteral("Envelopes"));
    r.open();
    for (int i = 0; i < parcelas.size(); ++i) {
        if (i > 0)
            r.newPage();
        if (remetente) {
            r.print(2, 1, remetente->fantasia, report::Bold);
            r.print(3, 1, enderecoComNumero(remetente->endereco, remetente->numero));
            r.print(4, 1, remetente->cidade + QStringLiteral("- ") + remetente->estado);
            r.print(5, 1, QStringLiteral("CNPJ : ") + remetente->cnpj);
        }
        const ParcelaBoleto& p = parcelas.at(i);
        r.print(15, 35, p.nomeCliente);
        r.print(16, 35, enderecoComNumero(p.endereco, p.numero));
        r.print(17, 35, p.bairro);
        r.print(18, 35, p.cidade + QStringLiteral("-") + p.estado);
        r.print(19, 35, QStringLiteral("CEP: ") + p.cep);
    }
    r.close();
    return r;
}

// Labels fill a row from left to right, then go down, 14 to a page. Label 17 gives page 1, column
// 1 and row (17 % 14) / 2 = 1, so x = 1.0 + 9.9 = 10.9 and y = 1.5 + 3.7 = 5.2. The number must
// not be negative.
PosicaoEtiqueta posicaoEtiqueta(int n)
{
    PosicaoEtiqueta e;
    e.pagina = n / 14;
    e.coluna = n % 2;
    e.linha = (n % 14) / 2;
    e.x = 1.0 + 9.9 * e.coluna;
    e.y = 1.5 + 3.7 * e.linha;
    return e;
}

report::Document etiquetas(const QVector<ParcelaBoleto>& parcelas)
{
    report::Document doc;
    doc.title = QStringLiteral("Etiquetas - modelo 5");
    const report::Font fonte{report::FontFamily::Helvetica, 11};
    for (int n = 0; n < parcelas.size(); ++n) {
        const PosicaoEtiqueta e = posicaoEtiqueta(n);
        // Numbers rise by one, so a label needs at most one page more than there is, and the last
        // page is then the right one. Label 14 is the first to open page 1.
        if (e.pagina >= doc.pageCount())
            doc.addPage();
        report::Page& pg = doc.pages.back();
        const ParcelaBoleto& p = parcelas.at(n);
        // The five text lines stand 0.5 cm apart, the last 3.5 cm below the label's top, which
        // stays within the 3.7 cm from one row to the next.
        pg.text(e.x, e.y + 1.5, p.nomeCliente, fonte);
        pg.text(e.x, e.y + 2.0, enderecoComNumero(p.endereco, p.numero), fonte);
        pg.text(e.x, e.y + 2.5, p.bairro, fonte);
        pg.text(e.x, e.y + 3.0, p.cidade + QStringLiteral("-") + p.estado, fonte);
        pg.text(e.x, e.y + 3.5, QStringLiteral("CEP: ") + p.cep, fonte);
    }
    return doc;
}

} // namespace banking
