/*
 * Builds the data of the printed LMC book for one fuel and period: the numbering, the fields
 * shared by the opening and closing terms, and one record of texts for each day. montarLivroLMC
 * first refuses a period with restrictions, then reads all the days' lines at once and spreads
 * them over the numbered slots of each sheet. A day with more lines than slots also ends in a
 * refusal, so the caller gets either a whole book or a message. The day totals are printed from
 * the stored day row and are not added up again from the lines.
 */
#include "fuel/LivroLmc.h"

#include "fuel/FolhaLmc.h"
#include "fuel/Lmc.h"
#include "fuel/NumeroExtenso.h"

#include <QHash>

namespace postos {

namespace {

// An invalid date becomes an empty text, so a delivery without a date leaves its field blank.
QString textoData(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The record with every field present and empty.
RegistroFolha registroVazio()
{
    RegistroFolha r;
    for (const char* f : {"folhaNR", "acumuladomes", "produto", "data", "estoqueAbertura", "fctotal", "volumerecebido",
                          "volumedisponivel", "valorbomba", "vendascalc", "vendasdia", "estoqueescritural",
                          "estoquefechamento", "perdassobras"})
        r.insert(QLatin1String(f), QString());
    // Slots count from 1 and the number takes the place of %1: "abertura%1" becomes "abertura1"
    // for the first tank. encherSlots overwrites only the slots the day has lines for, and the
    // rest keep the empty text set here.
    for (int i = 1; i <= SlotsTanques; ++i)
        for (const char* f : {"abertura%1", "fctanque%1"})
            r.insert(QString::fromLatin1(f).arg(i), QString());
    for (int i = 1; i <= SlotsRecebidos; ++i)
        for (const char* f : {"nf%1nr", "nf%1data", "nf%1tanque", "nf%1volume"})
            r.insert(QString::fromLatin1(f).arg(i), QString());
    for (int i = 1; i <= SlotsBicos; ++i)
        for (const char* f : {"vv%1tanque", "vv%1bico", "vv%1fechamento", "vv%1abertura", "vv%1afericoes", "vv%1vendasbico"})
            r.insert(QString::fromLatin1(f).arg(i), QString());
    return r;
}

// The lines of every day of the book, by day id, read in one statement per table.
struct LinhasLivro {
    // Each QStringList is one slot, its texts in the order of the field names that montarLivroLMC
    // passes to encherSlots.
    QHash<int, std::vector<QStringList>> tanques, recebidos, bicos;
};

Params doPedido(const PedidoLivro& p)
{
    return {{QStringLiteral("c"), p.codigoProduto}, {QStringLiteral("de"), p.de}, {QStringLiteral("ate"), p.ate}};
}

// Reads the lines of the whole period with three statements instead of three for each day. The
// texts of a slot carry no names, so a column added or moved here needs the same change in the
// matching encherSlots call.
LinhasLivro linhasDoLivro(Connection& c, const PedidoLivro& p)
{
    LinhasLivro l;
    // Shared by the three statements, which must therefore name their line table x. The spaces at
    // both ends separate it from the text joined before and after it. Both dates of the period are
    // included.
    const QString dias = QStringLiteral(" join lmccontrole l on l.id = x.lmcid "
                                        "where l.codigoproduto = :c and l.data between :de and :ate ");
    // The tank slots are the day's tanks in number order. A tank or nozzle typed twice on one day takes one slot with the sum of its volumes, so that the
    // slots add up to the sheet's totals.
    const DataSet t = c.select(QStringLiteral("select x.lmcid, x.tanque, sum(x.abertura) as abertura, "
                                              "sum(x.fechamentofisico) as fechamento from lmctanque x") +
                                   dias + QStringLiteral("group by x.lmcid, x.tanque order by x.lmcid, x.tanque"),
                               doPedido(p));
    // The tank's number sets the order but is not among the slot's texts. Two lines of one tank
    // with openings of 5000 and 3000 fill a single slot with 8000.
    for (int i = 0; i < t.recordCount(); ++i)
        l.tanques[int(t.field(i, QStringLiteral("lmcid")).asInteger())].push_back(
            {textoVolume(t.field(i, QStringLiteral("abertura")).asCurrency()), textoVolume(t.field(i, QStringLiteral("fechamento")).asCurrency())});
    // Deliveries are not grouped: each takes a slot of its own, by date and then in the order of
    // the lines.
    const DataSet r = c.select(QStringLiteral("select x.lmcid, x.notafiscal, x.data, x.tanque, x.volumerecebido "
                                              "from lmcrecebido x") +
                                   dias + QStringLiteral("order by x.lmcid, x.data, x.idlinha"),
                               doPedido(p));
    for (int i = 0; i < r.recordCount(); ++i)
        l.recebidos[int(r.field(i, QStringLiteral("lmcid")).asInteger())].push_back(
            {r.field(i, QStringLiteral("notafiscal")).asString(), textoData(r.field(i, QStringLiteral("data")).asDate()),
             r.field(i, QStringLiteral("tanque")).asString(), textoVolume(r.field(i, QStringLiteral("volumerecebido")).asCurrency())});
    // A nozzle with two lines shows the highest closing and the lowest opening, while calibrations
    // and sales are added. Lines of 1000 to 1030 and 1030 to 1050 give one slot from 1000 to 1050
    // with sales of 30 + 20 = 50.
    const DataSet v = c.select(QStringLiteral("select x.lmcid, min(x.tanque) as tanque, x.bico, max(x.fechamento) as fechamento, "
                                              "min(x.abertura) as abertura, sum(x.afericoes) as afericoes, "
                                              "sum(x.vendasbico) as vendas from lmcvendas x") +
                                   dias + QStringLiteral("group by x.lmcid, x.bico order by x.lmcid, x.bico"),
                               doPedido(p));
    for (int i = 0; i < v.recordCount(); ++i)
        l.bicos[int(v.field(i, QStringLiteral("lmcid")).asInteger())].push_back(
            {v.field(i, QStringLiteral("tanque")).asString(), v.field(i, QStringLiteral("bico")).asString(),
             textoVolume(v.field(i, QStringLiteral("fechamento")).asCurrency()),
             textoVolume(v.field(i, QStringLiteral("abertura")).asCurrency()),
             textoVolume(v.field(i, QStringLiteral("afericoes")).asCurrency()),
             textoVolume(v.field(i, QStringLiteral("vendas")).asCurrency())});
    return l;
}

// Writes line i into slot i + 1, pairing its texts with the field names by position: the first
// text of the second delivery goes to "nf2nr". There is no limit here, so the caller must check
// the number of lines first, or fields would be added that registroVazio does not have.
void encherSlots(RegistroFolha& r, const std::vector<QStringList>& linhas, const std::vector<const char*>& campos)
{
    for (std::size_t i = 0; i < linhas.size(); ++i)
        for (std::size_t k = 0; k < campos.size(); ++k)
            r[QString::fromLatin1(campos[k]).arg(int(i) + 1)] = linhas[i].value(int(k));
}

// Names the day, the number of lines found and the limit, so the operator knows which day to
// correct; o_que is the plural noun that follows the number.
QString excesso(const QDate& dia, qsizetype n, const QString& o_que, int limite)
{
    return QStringLiteral("A folha do dia %1 não cabe no formulário do LMC: %2 %3 (no máximo %4).\n\r"
                          "Corrija os lançamentos do dia antes de imprimir.")
        .arg(textoData(dia))
        .arg(n)
        .arg(o_que)
        .arg(limite);
}

// Collects what both terms have in common. The numbering must be ready beforehand, because the
// opening text quotes it; the title and the page number are added later by abertura and
// encerramento.
ParametrosTermo termoDaEmpresa(Connection& c, const PedidoLivro& p, const NumeracaoLivro& n, const QString& descricao)
{
    ParametrosTermo t;
    const DataSet f = c.select(QStringLiteral("select empresa, endereco, bairro, cep, cidade, estado, inscricao, cnpj, "
                                              "inscricaomunicipal, contador, crccontador from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), p.filial}});
    // A branch that is not found gives empty texts, so the terms are still produced, with blank
    // company fields.
    const auto campo = [&](const char* nome) { return f.isEmpty() ? QString() : f.field(0, QLatin1String(nome)).asString(); };
    // Takes the capacity of the fuel's lowest-numbered tank, and only if the fuel has at least one
    // tank line in the LMC, on whatever day.
    const DataSet cap = c.select(QStringLiteral("select t.capacidade from tanque t where t.codigoproduto = :c and exists "
                                                "(select 1 from lmctanque x where x.lmccodigoproduto = t.codigoproduto) "
                                                "order by t.id limit 1"),
                                 {{QStringLiteral("c"), p.codigoProduto}});
    t[QStringLiteral("nrOrdemLivro")] = p.numeroLivro;
    t[QStringLiteral("textoAbertura")] = textoAbertura(n);
    t[QStringLiteral("nome")] = campo("empresa");
    t[QStringLiteral("endereco")] = campo("endereco");
    t[QStringLiteral("bairro")] = campo("bairro");
    t[QStringLiteral("cep")] = campo("cep");
    t[QStringLiteral("cidade")] = campo("cidade");
    t[QStringLiteral("estado")] = campo("estado");
    t[QStringLiteral("inscricaoEstadual")] = campo("inscricao");
    t[QStringLiteral("cnpj")] = campo("cnpj");
    t[QStringLiteral("inscricaoMunicipal")] = campo("inscricaomunicipal");
    // This key and nrRegistro are set to empty texts, so they exist in the parameters although
    // nothing here supplies a value.
    t[QStringLiteral("distribuidora")] = QString();
    // Joins fuel name, five spaces and capacity in one text, such as "GASOLINA     15000"; without
    // a capacity the text ends after the spaces.
    t[QStringLiteral("captanque")] =
        descricao + QStringLiteral("     ") +
        (cap.isEmpty() ? QString() : textoVolume(cap.field(0, QStringLiteral("capacidade")).asCurrency()));
    t[QStringLiteral("nrRegistro")] = QString();
    t[QStringLiteral("local")] = campo("cidade");
    t[QStringLiteral("nomeProprietario")] = campo("empresa");
    t[QStringLiteral("cpfProprietario")] = campo("cnpj");
    t[QStringLiteral("nomeContador")] = campo("contador");
    t[QStringLiteral("crcContador")] = campo("crccontador");
    return t;
}

} // namespace

// The two extra pages are the opening and closing terms. Thirty days starting at 1 make 32 pages,
// 1 to 32, with the daily sheets on 2 to 31; a period without days still has the two terms.
NumeracaoLivro numerarLivro(int dias, int folhaInicial)
{
    NumeracaoLivro n;
    n.paginas = dias + 2;
    n.primeira = folhaInicial;
    n.ultima = folhaInicial + n.paginas - 1;
    return n;
}

// The number of pages appears in digits and again through NumeroExtenso, both from the same field,
// so they cannot disagree. The result is kept in the shared parameters and so reaches both terms.
QString textoAbertura(const NumeracaoLivro& n)
{
    return QStringLiteral("Contém este litro ") + QString::number(n.paginas) + QStringLiteral(" (") + NumeroExtenso(n.paginas) +
           QStringLiteral(") folhas numeradas eletrônicamente do nº ") + QString::number(n.primeira) + QStringLiteral(" ao ") +
           QString::number(n.ultima) +
           QStringLiteral(" e serviu para o lançamento das operações do estabelecimento abaixo identificado: ");
}

// Works on a copy of the shared parameters, so the two terms can be requested in either order, or
// repeatedly, without mixing their titles. This one carries the first number of the book.
ParametrosTermo LivroLmc::abertura() const
{
    ParametrosTermo t = termo;
    t[QStringLiteral("tipo")] = QStringLiteral("TERMO DE ABERTURA");
    t[QStringLiteral("paginaX")] = QString::number(numeracao.primeira);
    return t;
}

// Carries the last number of the book, the one after the last daily sheet.
ParametrosTermo LivroLmc::encerramento() const
{
    ParametrosTermo t = termo;
    t[QStringLiteral("tipo")] = QStringLiteral("TERMO DE ENCERRAMENTO");
    t[QStringLiteral("paginaX")] = QString::number(numeracao.ultima);
    return t;
}

QString mensagemRestricoes()
{
    return QStringLiteral("Existem movimentações com restrições no período selecionado!\n\rFavor corrigir!");
}

// The mask gets as many zeros after the point as casas asks for: 3 gives "#,###,##0.000". The mask
// is written with a decimal point, while the two characters passed with it put a comma before the
// decimals and a point between thousands, as in "R$ 1.234,50".
QString textoMoeda(Currency v, int casas)
{
    const QString mascara = QStringLiteral("#,###,##0.") + QString(casas, QLatin1Char('0'));
    return QStringLiteral("R$ ") + v.format(mascara, QLatin1Char(','), QLatin1Char('.'));
}

// Refusals are returned as a value of the variant, while database errors are not caught here. It
// only reads, so it can be run again after the operator has corrected a day.
std::variant<LivroLmc, RecusaLivro> montarLivroLMC(Connection& c, const PedidoLivro& p)
{
    // Any fuel's day in the period that is not free of restrictions stops the book; a day never saved
    // has not been checked and counts as one.
    const qint64 restritos =
        c.scalar(QStringLiteral("select count(*) from lmccontrole where data between :de and :ate "
                                "and (restricoes is null or restricoes <> :sem)"),
                 {{QStringLiteral("de"), p.de}, {QStringLiteral("ate"), p.ate}, {QStringLiteral("sem"), semRestricoes()}})
            .toLongLong();
    if (restritos > 0)
        return RecusaLivro{mensagemRestricoes()};

    const DataSet dias = diasLMC(c, p.codigoProduto, p.de, p.ate);
    const LinhasLivro linhas = linhasDoLivro(c, p);
    LivroLmc livro;
    // Numbering comes before the terms because termoDaEmpresa puts the page count into their text.
    livro.numeracao = numerarLivro(dias.recordCount(), p.folhaInicial);
    livro.termoAbertura = p.termoAbertura;
    livro.termoEncerramento = p.termoEncerramento;
    QString descricao;
    // The days already carry the fuel's description; with no day in the period it is read from
    // produtos, so that the terms of an empty book still name the fuel.
    if (!dias.isEmpty()) {
        descricao = dias.field(0, QStringLiteral("descricao")).asString();
    } else {
        const QVariant d = c.scalar(QStringLiteral("select descricao from produtos where codigo = :c"),
                                    {{QStringLiteral("c"), p.codigoProduto}});
        descricao = d.toString();
    }
    livro.termo = termoDaEmpresa(c, p, livro.numeracao, descricao);

    const RegistroFolha vazio = registroVazio();
    Currency acumulado;
    // No day gives -1 as its month number, so the first sheet always starts a new running value.
    int mes = -1;
    livro.folhas.reserve(std::size_t(dias.recordCount()));
    for (int i = 0; i < dias.recordCount(); ++i) {
        const int id = int(dias.field(i, QStringLiteral("id")).asInteger());
        const QDate dia = dias.field(i, QStringLiteral("data")).asDate();
        // value() gives an empty list for a day without lines, whose slots then stay blank. It
        // returns a temporary, which the const reference keeps alive until the end of the loop
        // step.
        const auto& tanques = linhas.tanques.value(id);
        const auto& recebidos = linhas.recebidos.value(id);
        const auto& bicos = linhas.bicos.value(id);
        // The three limits are checked before encherSlots runs for the day. A refusal drops the
        // sheets built so far, so a book with some days missing is not handed out.
        if (tanques.size() > std::size_t(SlotsTanques))
            return RecusaLivro{excesso(dia, qsizetype(tanques.size()), QStringLiteral("tanques"), SlotsTanques)};
        if (recebidos.size() > std::size_t(SlotsRecebidos))
            return RecusaLivro{excesso(dia, qsizetype(recebidos.size()), QStringLiteral("recebimentos"), SlotsRecebidos)};
        if (bicos.size() > std::size_t(SlotsBicos))
            return RecusaLivro{excesso(dia, qsizetype(bicos.size()), QStringLiteral("bicos"), SlotsBicos)};

        // The month's running value: it starts again on the first day of each month.
        const int mesDoDia = dia.year() * 12 + dia.month();
        if (mesDoDia != mes) {
            mes = mesDoDia;
            acumulado = Currency();
        }
        const auto volume = [&](const char* campo) { return textoVolume(dias.field(i, QLatin1String(campo)).asCurrency()); };
        // Rounded before it is added, so the running value equals the sum of the printed day
        // values. Two days of 10.004 print 10,00 each and 20,00 together; adding them unrounded
        // would print 20,01.
        const Currency valorVendas = dias.field(i, QStringLiteral("valorvendas")).asCurrency().rounded(2);
        acumulado += valorVendas;
        // Starts from a fresh copy of the empty record, so no slot of the previous day can show up
        // on this sheet.
        RegistroFolha r = vazio;
        // The opening term has the first number, so the first day takes the next one: in a book
        // that starts at 1, the sheet for i = 0 is 2.
        r[QStringLiteral("folhaNR")] = QString::number(livro.numeracao.primeira + 1 + i);
        r[QStringLiteral("acumuladomes")] = textoMoeda(acumulado);
        r[QStringLiteral("produto")] = dias.field(i, QStringLiteral("descricao")).asString().left(60);
        r[QStringLiteral("data")] = textoData(dia);
        r[QStringLiteral("estoqueAbertura")] = volume("estoqueabertura");
        r[QStringLiteral("fctotal")] = volume("fechamentofisico");
        r[QStringLiteral("volumerecebido")] = volume("totalrecebido");
        r[QStringLiteral("volumedisponivel")] = volume("volumedisponivel");
        // The pump price keeps its three decimals: 10.1 is computed with them.
        r[QStringLiteral("valorbomba")] = textoMoeda(dias.field(i, QStringLiteral("precobomba")).asCurrency(), 3);
        r[QStringLiteral("vendascalc")] = textoMoeda(valorVendas);
        r[QStringLiteral("vendasdia")] = volume("vendasdia");
        r[QStringLiteral("estoqueescritural")] = volume("estoqueescritural");
        r[QStringLiteral("estoquefechamento")] = volume("estoquefechamento");
        r[QStringLiteral("perdassobras")] = volume("perdassobras");
        // The names in these three calls follow the order in which linhasDoLivro stored each
        // slot's texts; changing one side alone would print values in the wrong columns.
        encherSlots(r, tanques, {"abertura%1", "fctanque%1"});
        encherSlots(r, recebidos, {"nf%1nr", "nf%1data", "nf%1tanque", "nf%1volume"});
        encherSlots(r, bicos, {"vv%1tanque", "vv%1bico", "vv%1fechamento", "vv%1abertura", "vv%1afericoes", "vv%1vendasbico"});
        livro.folhas.push_back(std::move(r));
    }
    return livro;
}

} // namespace postos
