/*
 * Builds the loyalty programme's printed texts from prize rows, a redemption or a dependant's row,
 * combined with the header data the caller fills in. The prize list flows over as many pages as it
 * needs under a shared page frame, while the receipt and the authorisation are single forms with
 * fixed line numbers. The fiscal printer's text is returned as plain strings rather than as a
 * report. No state is shared between the functions, and the reports are opened, filled and closed
 * before they are returned.
 */
#include "customers/screens/ImpressaoFidelidade.h"

#include "platform/report/ListReport.h"

namespace impressao_fidelidade {

namespace {

// Copies the caller's header data into the company page head. `titulo` is the heading of the
// listing, whereas `cab.titulo` and `cab.versao` go to the foot.
report::ListFrame quadro(const Cabecalho& cab, const QString& titulo)
{
    report::ListFrame f;
    f.form = report::HeaderForm::Company;
    f.fantasia = cab.fantasia;
    f.titulo = titulo;
    f.operador = cab.operador;
    f.agora = cab.agora;
    f.dataTrabalho = cab.dataTrabalho;
    f.rodapeTitulo = cab.titulo;
    f.rodapeVersao = cab.versao;
    return f;
}

} // namespace

report::TextReport listaPremios(const DataSet& premios, int primeira, const Cabecalho& cab)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Lista de prêmios"));
    report::ListFrame f = quadro(cab, QStringLiteral("LISTA DE PREMIOS "));
    f.restoDoCabecalho = [](report::TextReport& rep) {
        rep.print(5, 1,
                  QStringLiteral("[ COD- DESCRIÇÃO                                 ][  QTD.     ][ PONTOS        ]"));
        rep.print(6, 1, QString(80, u'='));
        rep.setLine(7);
    };
    // The frame is attached before open(), so it is in place before any page output begins.
    report::useListFrame(r, f);
    r.open();
    // A negative `primeira`, such as -1 for no selected row, starts at the first prize. A value at
    // or past the row count prints no prizes.
    for (int i = std::max(0, primeira); i < premios.recordCount(); ++i) {
        // The page check comes before the row's three prints, which all use the same r.line().
        // Checking between them could split one prize over two pages.
        report::breakIfFull(r);
        const clientes::Premio p = clientes::premioDaLinha(premios, i);
        r.print(r.line(), 2, p.codigo + QLatin1Char(' ') + p.descricao);
        r.print(r.line(), 54, p.quantidade.format(u"##0.00"));
        r.print(r.line(), 64, p.pontos.format(u"##0.00"));
        r.nextLine();
    }
    r.close();
    return r;
}

report::TextReport reciboPremio(const clientes::Resgate& rs, const Cabecalho& cab, int avancoLinhas)
{
    report::TextReport r;
    r.setPageGeometry(55, avancoLinhas + 25, 20);
    r.setTitle(QStringLiteral("Recibo de prêmio"));
    r.open();
    // Printed from column 2, 53 dashes end at column 54 of the 55.
    const QString traco(53, u'-');
    const QString cliente =
        QStringLiteral(" Cliente:") + QString::number(rs.codigocliente) + QLatin1Char(' ') + rs.cliente;
    const QString premio = QStringLiteral(" Premio :") + rs.premio.descricao.toUpper();
    const QString op = QStringLiteral("Op.: ") + cab.operador;
    auto via = [&](int base, const QString& titulo) {
        r.print(base, 2, cab.fantasia + QStringLiteral("  filial ") + cab.filial);
        r.print(base + 1, 2, cab.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        r.print(base + 2, 2, titulo, report::Bold);
        r.print(base + 3, 2, QStringLiteral("RECIBO DE RETIRADA DE PREMIO  - FIDELIDADE"), report::Bold);
        r.print(base + 4, 2, traco);
    };
    via(1, QStringLiteral("VIA 1  - CLIENTE"));
    r.print(6, 2, cliente);
    r.print(7, 2, premio);
    r.print(9, 2, traco);
    r.print(10, 2, op);
    via(14, QStringLiteral("VIA 2 - CAIXA"));
    r.print(19, 2, cliente);
    r.print(20, 2, premio);
    // Only this copy carries the customer's signature: the operator comes before the rule here,
    // and the rule serves as the line to sign on.
    r.print(22, 2, op);
    r.print(23, 2, traco);
    r.print(24, 2, QStringLiteral("assinatura do cliente"));
    r.close();
    return r;
}

QStringList linhasRelatorioGerencial(const clientes::Resgate& rs, const Cabecalho& cab, const QString& contaTexto,
                                     const QString& subcontaTexto)
{
    // Six entries make seven printed lines, because the last one holds a line break before the
    // prize. Code that counts or cuts lines must not take one entry for one line.
    return {cab.titulo + QStringLiteral(" - ") + cab.versao,
            QStringLiteral("RETIRADA DE PREMIO - FIDELIDADE"),
            QStringLiteral("Op.:") + cab.operador,
            QStringLiteral("Conta: ") + contaTexto,
            QStringLiteral("Sub-conta") + subcontaTexto,
            QStringLiteral("Premiação de cliente ") + QString::number(rs.codigocliente) + QLatin1Char(' ') +
                rs.cliente + QLatin1Char('\n') + QStringLiteral("  Premio :") + rs.premio.descricao};
}

report::TextReport autorizacaoDependente(qint64 codigoCliente, const QString& cliente, const DataSet& d, int linha,
                                         const Cabecalho& cab)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Autorização de dependente"));
    // Reads the dependant's fields from row `linha` without checking for an empty set, so the
    // caller must pass an existing row.
    auto f = [&](const char* n) { return d.field(linha, QString::fromLatin1(n)).asString(); };
    r.open();
    // The computer's clock stands in when the header has no valid time. Only the hour comes from
    // it; the date at the top right is the working date, so the two may belong to different days.
    const QDateTime agora = cab.agora.isValid() ? cab.agora : QDateTime::currentDateTime();
    r.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
    r.printRight(1, 80, QStringLiteral("Data:  ") + cab.dataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    r.print(2, 1, QStringLiteral("Operador:") + cab.operador);
    r.printRight(2, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
    r.print(6, 2, QStringLiteral("Autorização de dependente"), report::Expanded);
    r.print(8, 2,
            QStringLiteral("Eu ") + cliente + QStringLiteral("'(cod.: ") + QString::number(codigoCliente) +
                QStringLiteral(")'"));
    r.print(9, 2, QStringLiteral("autorizo ") + f("nome") + QStringLiteral(" a ser meu dependente nesta loja."));
    r.print(10, 2, QStringLiteral("O(a) mesmo(a) poderá efetuar compras em meu nome, usando meu limite  "));
    r.print(11, 2, QStringLiteral("pré-estabelecido. Também assumo total reponsabilidade pelas vendas realizadas "));
    r.print(12, 2, QStringLiteral("para esse(a) dependente."));
    r.print(14, 2, QStringLiteral("Documentação do depentente "), report::Bold);
    r.print(15, 2, QStringLiteral("CPF.  :") + f("cpf"));
    r.print(16, 2, QStringLiteral("RG.  :") + f("identidade"));
    r.print(17, 2, QStringLiteral("Tel.  :") + f("telefone"));
    r.print(19, 2, cab.cidade + QStringLiteral(", ___/ ___/_______"));
    r.print(21, 2, QStringLiteral("Ass.  :"));
    r.close();
    return r;
}

} // namespace impressao_fidelidade
