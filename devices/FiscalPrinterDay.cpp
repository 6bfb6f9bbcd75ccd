// The fiscal day of the simulated printer: X reading, Z reduction, the report files the libraries write,
// and the printer's memory kept in its state file.

#include "devices/FiscalPrinter.h"

#include "devices/Tempo.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <cstdio>

namespace devices {

namespace {

// A line of the type-60 reports: the name in columns 1-28, the value right-aligned in columns 29-53.
QString linha60(const QString& nome, const QString& valor)
{
    // A value keeps its last 24 characters and is right-aligned in 25, so at least one blank parts
    // it from the name. Tipo with 60 gives Tipo, 24 blanks, 23 blanks and 60, which makes 53
    // columns. An overlong name loses its end, an overlong value its beginning.
    return nome.left(28).leftJustified(28, QLatin1Char(' ')) + valor.right(24).rightJustified(25, QLatin1Char(' '));
}

// A line of the summary map: the name in columns 1-33, the value right-aligned in columns 34-49.
QString linhaMapa(const QString& nome, const QString& valor)
{
    // Works as linha60 does with other widths: 33 plus 16 makes 49 columns, the first of the value
    // field being blank. The prefix "Totalizador " takes 12 of the 33, so a totaliser key has room
    // for 21 characters.
    return nome.left(33).leftJustified(33, QLatin1Char(' ')) + valor.right(15).rightJustified(16, QLatin1Char(' '));
}

// Amounts go into the state file as the decimal text of their raw integer, because a JSON number
// read as a double is exact only up to 2^53. moedaDe is the inverse.
QString moeda(Currency c)
{
    return QString::number(c.raw());
}

// An absent or non-text value becomes an empty string, which converts to 0, so a state file
// without some amount loads it as zero instead of failing.
Currency moedaDe(const QJsonValue& v)
{
    return Currency::fromRaw(v.toString().toLongLong());
}

// The totaliser code becomes the JSON key and the amount its raw text, so mapaDeJson can rebuild
// the same map whatever order the object keeps.
QJsonObject mapaParaJson(const QMap<QString, Currency>& m)
{
    QJsonObject o;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        o[it.key()] = moeda(it.value());
    return o;
}

QMap<QString, Currency> mapaDeJson(const QJsonObject& o)
{
    QMap<QString, Currency> m;
    for (auto it = o.begin(); it != o.end(); ++it)
        m[it.key()] = moedaDe(it.value());
    return m;
}

// Used for both the state file and the journal, so a field added here must be read in itemDeJson
// as well. The quantity is stored as text for the same reason as the amounts.
QJsonObject itemParaJson(const ItemCupom& i)
{
    return QJsonObject{
        {QStringLiteral("numero"), i.numero},       {QStringLiteral("codigo"), i.codigo},
        {QStringLiteral("descricao"), i.descricao}, {QStringLiteral("aliquota"), i.aliquota},
        {QStringLiteral("unidade"), i.unidade},     {QStringLiteral("qtd"), QString::number(i.quantidadeMilesimos)},
        {QStringLiteral("preco"), moeda(i.preco)},  {QStringLiteral("desconto"), moeda(i.desconto)},
        {QStringLiteral("total"), moeda(i.total)},  {QStringLiteral("cancelado"), i.cancelado}};
}

// Fields that are missing come back as 0, empty text or false. An item read from an empty object
// therefore has number 0, which aplicarDiario refuses because it expects numbers from 1 upward.
ItemCupom itemDeJson(const QJsonObject& i)
{
    ItemCupom it;
    it.numero = i[QStringLiteral("numero")].toInt();
    it.codigo = i[QStringLiteral("codigo")].toString();
    it.descricao = i[QStringLiteral("descricao")].toString();
    it.aliquota = i[QStringLiteral("aliquota")].toString();
    it.unidade = i[QStringLiteral("unidade")].toString();
    it.quantidadeMilesimos = i[QStringLiteral("qtd")].toString().toLongLong();
    it.preco = moedaDe(i[QStringLiteral("preco")]);
    it.desconto = moedaDe(i[QStringLiteral("desconto")]);
    it.total = moedaDe(i[QStringLiteral("total")]);
    it.cancelado = i[QStringLiteral("cancelado")].toBool();
    return it;
}

// The type-60 reports and the summary map all go to this one file name, so only the folder passed
// by the caller can keep two of them apart.
void gravarRetorno(const QString& pasta, const QStringList& linhas)
{
    QDir().mkpath(pasta);
    textfiles::writeLines(QDir(pasta).filePath(QStringLiteral("RETORNO.TXT")), linhas);
}
} // namespace

// The folder depends on the vendor alone, so two objects of the same vendor work on the same
// state, journal and tape.
QString SimulatedFiscalPrinter::folder() const
{
    return paths::home() + QStringLiteral("/devices/") + vendorName(vendor_);
}

// downloadMFD reads its documents from this file and reset deletes it.
QString SimulatedFiscalPrinter::tapePath() const
{
    return folder() + QStringLiteral("/tape.txt");
}

// carregar reads this path, while salvar builds the same name itself from the folder that
// pastaPronta returns. Change both together, or the state saved will not be the state loaded.
QString SimulatedFiscalPrinter::statePath() const
{
    return folder() + QStringLiteral("/state.json");
}

// Replaces the rate table, the payment forms and the two identification numbers and leaves the
// counters and the amounts of the day alone. fromJson later overwrites these defaults with
// whatever a state file holds for them.
void SimulatedFiscalPrinter::iniciarPadrao()
{
    // A printer as the technician leaves it: the usual ICMS rates in the slots the workstation's
    // settings name by default (7, 12, 17, 25 and 27 % in 01 to 05, then 18 %), one ISS rate, and the
    // fixed slots of tax substitution, exemption and not levied for ICMS and ISS.
    aliquotas_.clear();
    formas_.clear();
    // Four digits are hundredths of a percent, so 0700 is 7,00 %, and a leading S marks an ISS
    // rate. The position in the list decides the slot, so reordering it would tie existing slot
    // codes to other rates.
    const QStringList taxas = {QStringLiteral("0700"), QStringLiteral("1200"), QStringLiteral("1700"),
                               QStringLiteral("2500"), QStringLiteral("2700"), QStringLiteral("1800"),
                               QStringLiteral("S0500")};
    // This model names its slots by letters. codigos is indexed in step with taxas and must hold
    // at least as many entries.
    if (vendor_ == Vendor::Epson) {
        const QStringList codigos = {QStringLiteral("TA"), QStringLiteral("TB"), QStringLiteral("TC"),
                                     QStringLiteral("TD"), QStringLiteral("TE"), QStringLiteral("TF"),
                                     QStringLiteral("SA")};
        for (int i = 0; i < taxas.size(); ++i)
            aliquotas_[codigos[i]] = taxas[i];
        // The values of the fixed slots are shorter than four digits, so taxaProgramada rejects
        // them and they are neither listed as rates nor counted against the limit of programmed
        // ones.
        aliquotas_[QStringLiteral("F")] = QStringLiteral("F1");
        aliquotas_[QStringLiteral("I")] = QStringLiteral("I1");
        aliquotas_[QStringLiteral("N")] = QStringLiteral("N1");
        aliquotas_[QStringLiteral("FS")] = QStringLiteral("ISS");
        aliquotas_[QStringLiteral("IS")] = QStringLiteral("ISS");
        aliquotas_[QStringLiteral("NS")] = QStringLiteral("ISS");
    } else {
        // The other models number their slots from 01 in the order of taxas, which puts the ISS
        // rate S0500, the seventh entry, in slot 07.
        for (int i = 0; i < taxas.size(); ++i)
            aliquotas_[zeros(i + 1, 2)] = taxas[i];
        // Only the codes of the three fixed ICMS slots differ here. The values F1, I1 and N1 are
        // the same for every model.
        if (vendor_ == Vendor::Elgin) {
            aliquotas_[QStringLiteral("-2")] = QStringLiteral("F1");
            aliquotas_[QStringLiteral("-3")] = QStringLiteral("I1");
            aliquotas_[QStringLiteral("-4")] = QStringLiteral("N1");
        } else {
            aliquotas_[QStringLiteral("FF")] = QStringLiteral("F1");
            aliquotas_[QStringLiteral("II")] = QStringLiteral("I1");
            aliquotas_[QStringLiteral("NN")] = QStringLiteral("N1");
        }
        aliquotas_[QStringLiteral("SF")] = QStringLiteral("ISS");
        aliquotas_[QStringLiteral("SI")] = QStringLiteral("ISS");
        aliquotas_[QStringLiteral("SN")] = QStringLiteral("ISS");
    }
    // The payment forms are those the cash desk sends: cash, cheque, card, store credit, voucher and the
    // credit of a product return ("Devolucao", sent by its name to every model).
    if (vendor_ == Vendor::Elgin || vendor_ == Vendor::Epson) {
        // These printers are programmed with the slot codes that the workstation row names.
        formas_ = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),   QStringLiteral("04"),
                   QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("Devolucao")};
    } else {
        formas_ = {QStringLiteral("Dinheiro"),  QStringLiteral("Cheque"), QStringLiteral("Cartao"),
                   QStringLiteral("Crediario"), QStringLiteral("Ticket"), QStringLiteral("Devolucao")};
    }
    // Indexed by the numeric value of vendor_, so the order must follow the enumerators of Vendor,
    // and a vendor added there needs its own entry here.
    const char* series[] = {"BE0907SC95610001234", "EL0911BR00000005678", "DR0205BR00000009012", "SW0309BR00000003456",
                            "EP0712BR00000007890"};
    numeroSerie_ = QString::fromLatin1(series[int(vendor_)]);
    numeroECF_ = QStringLiteral("0001");
}

// --- the day ------------------------------------------------------------------------------------

Resultado SimulatedFiscalPrinter::leituraX()
{
    // The commands that print pass true to comecar, those that only write a file or change the
    // rate table pass false. Every way out goes through terminar, so a new early return must do
    // the same.
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    // With a coupon or another document open, the reading would be printed into the middle of it,
    // so it is refused before anything is composed.
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    QStringList l = cabecalho(QStringLiteral("LEITURA X"));
    l << colunas(QStringLiteral("Grande Total R$"), valorRelatorio(gt_))
      << colunas(QStringLiteral("Venda Bruta Diária R$"), valorRelatorio(vendaBrutaDia_))
      << colunas(QStringLiteral("Cancelamentos R$"), valorRelatorio(cancelamentosDia_))
      << colunas(QStringLiteral("Descontos R$"), valorRelatorio(descontosDia_))
      << colunas(QStringLiteral("Sangrias R$"), valorRelatorio(sangriasDia_))
      << colunas(QStringLiteral("Suprimentos R$"), valorRelatorio(suprimentosDia_));
    // Lists only totalisers that have an entry for the day, in the order of their codes. The Z
    // reduction differs in that it also shows the programmed ones without movement.
    for (auto it = totalizadoresDia_.cbegin(); it != totalizadoresDia_.cend(); ++it)
        l << colunas(QStringLiteral("Totalizador ") + it.key(), valorRelatorio(it.value()));
    l << colunas(QStringLiteral("CCF:") + zeros(ccf_, 6), QStringLiteral("CRZ:") + zeros(crz_, 4)) << linhaSep();
    imprimir(l);
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::reducaoZ()
{
    // Closes the day in a fixed order: the amounts are copied into z, printed, kept and
    // registered, and only then cleared. Clearing any of them earlier would put zeros in the
    // reduction.
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    QDate hoje = devices::agora().date();
    // One reduction per calendar date. After a reset, or on a printer that has made none, the
    // stored date is invalid and equals no day, so the first reduction passes.
    if (dataReducaoHoje_ == hoje)
        return terminar(Resultado::ComandoNaoExecutado);
    // Raised before the heading and the copy are made, so both carry the number of this reduction:
    // with 41 done so far, this one is 42.
    ++crz_;
    QStringList l = cabecalho(QStringLiteral("REDUÇÃO Z"));
    DadosReducao z;
    z.dataMovimento = hoje;
    z.emitidaEm = devices::agora();
    // The range of the day runs from the number set at the last reduction to the value coo_ has
    // once cabecalho has returned.
    z.cooInicial = cooInicialDia_;
    z.cooFinal = coo_;
    z.crz = crz_;
    z.cro = cro_;
    z.vendaBruta = vendaBrutaDia_;
    z.gtInicial = gtInicialDia_;
    z.gtFinal = gt_;
    z.cancelamentos = cancelamentosDia_;
    z.descontos = descontosDia_;
    z.acrescimos = acrescimosDia_;
    // Every programmed totaliser is reported, with the cancellations and the discounts of the day.
    for (auto it = aliquotas_.cbegin(); it != aliquotas_.cend(); ++it)
        z.totalizadores[totalizadorDe(it.key())] += Currency();
    // Amounts of the day replace the zeros entered above. A totaliser that moved but belongs to no
    // programmed slot gets its line here too.
    for (auto it = totalizadoresDia_.cbegin(); it != totalizadoresDia_.cend(); ++it)
        z.totalizadores[it.key()] = it.value();
    // Set last, so these two entries agree with the cancellation and discount fields of the same
    // reduction even if the day's map already had a value under either key.
    z.totalizadores[QStringLiteral("CANC")] = cancelamentosDia_;
    z.totalizadores[QStringLiteral("DESC")] = descontosDia_;
    // Net sales are the gross less cancellations and discounts: 1000,00 with 50,00 cancelled and
    // 20,00 of discounts gives 930,00. Surcharges are kept in z but have no line of their own on
    // this printout.
    l << colunas(QStringLiteral("Movimento do dia"), hoje.toString(QStringLiteral("dd/MM/yyyy")))
      << colunas(QStringLiteral("CRZ:") + zeros(crz_, 4), QStringLiteral("CRO:") + zeros(cro_, 3))
      << colunas(QStringLiteral("COO inicial:") + zeros(z.cooInicial, 6),
                 QStringLiteral("COO final:") + zeros(z.cooFinal, 6))
      << colunas(QStringLiteral("Venda Bruta Diária R$"), valorRelatorio(z.vendaBruta))
      << colunas(QStringLiteral("Cancelamentos R$"), valorRelatorio(z.cancelamentos))
      << colunas(QStringLiteral("Descontos R$"), valorRelatorio(z.descontos))
      << colunas(QStringLiteral("Venda Líquida R$"), valorRelatorio(z.vendaBruta - z.cancelamentos - z.descontos));
    for (auto it = z.totalizadores.cbegin(); it != z.totalizadores.cend(); ++it)
        l << colunas(QStringLiteral("Totalizador ") + it.key(), valorRelatorio(it.value()));
    l << colunas(QStringLiteral("Grande Total R$"), valorRelatorio(gt_)) << linhaSep();
    imprimir(l);
    // The report files are written from this copy, possibly long after the running amounts of the
    // day have been cleared.
    ultimaReducao_ = z;
    registrarReducao(z);
    // A new day starts after the reduction.
    gtInicialDia_ = gt_;
    // If the day ended at COO 120, the next one begins at 121, so consecutive reductions neither
    // overlap nor leave a gap.
    cooInicialDia_ = coo_ + 1;
    // gt_ is left out on purpose of this clearing: it runs on across days, and its present value
    // has just become the opening total of the new day.
    vendaBrutaDia_ = cancelamentosDia_ = descontosDia_ = acrescimosDia_ = Currency();
    sangriasDia_ = suprimentosDia_ = Currency();
    totalizadoresDia_.clear();
    diaAberto_ = false;
    // This date is what makes a second reduction on the same day fail. It is saved with the state,
    // so the rule also holds after a restart.
    dataReducaoHoje_ = hoje;
    // The last coupon belongs to the day just closed, whose amounts are now zero, so it no longer
    // counts as one that can be cancelled or followed by a linked document.
    ultimoCupomCancelavel_ = false;
    vinculadoDisponivel_ = false;
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::relatorioTipo60Mestre(const QString& pasta)
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    // Only the last reduction is reported, so sales made since then do not appear. Before the
    // first reduction the date is invalid and prints as blanks.
    const DadosReducao& z = ultimaReducao_;
    QStringList l;
    l << linha60(QStringLiteral("Tipo"), QStringLiteral("60"))
      << linha60(QStringLiteral("Subtipo"), QStringLiteral("M"))
      << linha60(QStringLiteral("Data de Emissao"), z.dataMovimento.toString(QStringLiteral("dd/MM/yyyy")))
      << linha60(QStringLiteral("Numero de Serie"), numeroSerie_)
      << linha60(QStringLiteral("Numero do ECF"), numeroECF_)
      << linha60(QStringLiteral("Modelo do Documento"), QStringLiteral("2D"))
      << linha60(QStringLiteral("COO Inicial"), zeros(z.cooInicial, 6))
      << linha60(QStringLiteral("COO Final"), zeros(z.cooFinal, 6))
      << linha60(QStringLiteral("Contador de Reducoes Z"), zeros(z.crz, 4))
      << linha60(QStringLiteral("Contador de Reinicio"), zeros(z.cro, 3))
      << linha60(QStringLiteral("Venda Bruta"), valorRelatorio(z.vendaBruta))
      << linha60(QStringLiteral("Totalizador Geral"), valorRelatorio(z.gtFinal));
    // The lines carry no field numbers, so a reader can find a value only by its name or its
    // position. Keep the names, their order and the column widths stable.
    gravarRetorno(pasta, l);
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::relatorioTipo60Analitico(const QString& pasta)
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    // Same source as the master report, but broken down by totaliser, so both describe the same
    // closed day until another reduction replaces it.
    const DadosReducao& z = ultimaReducao_;
    QStringList l;
    l << linha60(QStringLiteral("Tipo"), QStringLiteral("60"))
      << linha60(QStringLiteral("Subtipo"), QStringLiteral("A"))
      << linha60(QStringLiteral("Data de Emissao"), z.dataMovimento.toString(QStringLiteral("dd/MM/yyyy")))
      << linha60(QStringLiteral("Numero de Serie"), numeroSerie_);
    // Because reducaoZ enters every programmed totaliser, those without sales appear here with a
    // zero amount, alongside CANC and DESC.
    for (auto it = z.totalizadores.cbegin(); it != z.totalizadores.cend(); ++it)
        l << linha60(it.key(), valorRelatorio(it.value()));
    gravarRetorno(pasta, l);
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::mapaResumo(const QString& pasta)
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    // The net sales line repeats the formula of the printed reduction. Change both places
    // together, or the map and the tape will disagree.
    const DadosReducao& z = ultimaReducao_;
    QStringList l;
    l << linhaMapa(QStringLiteral("Data do Movimento"), z.dataMovimento.toString(QStringLiteral("dd/MM/yyyy")))
      << linhaMapa(QStringLiteral("Numero do ECF"), numeroECF_)
      << linhaMapa(QStringLiteral("Venda Bruta Diaria"), valorRelatorio(z.vendaBruta))
      << linhaMapa(QStringLiteral("Venda Liquida"), valorRelatorio(z.vendaBruta - z.cancelamentos - z.descontos))
      << linhaMapa(QStringLiteral("Cancelamentos"), valorRelatorio(z.cancelamentos))
      << linhaMapa(QStringLiteral("Descontos"), valorRelatorio(z.descontos))
      << linhaMapa(QStringLiteral("Acrescimos"), valorRelatorio(z.acrescimos))
      << linhaMapa(QStringLiteral("Grande Total Inicial"), valorRelatorio(z.gtInicial))
      << linhaMapa(QStringLiteral("Grande Total Final"), valorRelatorio(z.gtFinal))
      << linhaMapa(QStringLiteral("COO Inicial"), zeros(z.cooInicial, 6))
      << linhaMapa(QStringLiteral("COO Final"), zeros(z.cooFinal, 6))
      << linhaMapa(QStringLiteral("Contador de Reducoes Z"), zeros(z.crz, 4));
    for (auto it = z.totalizadores.cbegin(); it != z.totalizadores.cend(); ++it)
        l << linhaMapa(QStringLiteral("Totalizador ") + it.key(), valorRelatorio(it.value()));
    // The map is held to 32 lines. The fixed part takes 12, which leaves room for the first 20
    // totalisers in code order.
    gravarRetorno(pasta, l.mid(0, 32));
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::downloadMFD(const QString& arquivo, const QString& tipo, const QString& inicio,
                                              const QString& fim)
{
    // Type 0 copies the whole tape, type 1 the documents between two dates and type 2 those
    // between two COO numbers. Any other type is an invalid parameter.
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    QFile tapeFile(tapePath());
    QStringList linhas;
    // Without a readable tape the list stays empty and the download goes on as for a tape with no
    // documents. Blank lines are dropped here, so the copy may have fewer lines than the tape.
    if (tapeFile.open(QIODevice::ReadOnly))
        linhas = QString::fromUtf8(tapeFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Takes dd/MM/yyyy or six digits, to which the century 20 is added: 050324 becomes 05032024,
    // the fifth of March 2024. Anything else yields an invalid date.
    auto lerData = [](const QString& t) {
        QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid() && t.trimmed().size() == 6)
            d = QDate::fromString(t.trimmed().left(4) + QStringLiteral("20") + t.trimmed().mid(4, 2),
                                  QStringLiteral("ddMMyyyy"));
        return d;
    };
    QStringList saida;
    if (tipo == QLatin1String("0")) {
        saida = linhas;
    } else if (tipo == QLatin1String("1") || tipo == QLatin1String("2")) {
        // Both readings of the limits are made, but only the one that belongs to the type is
        // checked and used. Text that is no number reads as 0, which the check on COO limits
        // refuses.
        QDate d1 = lerData(inicio), d2 = lerData(fim);
        qint64 c1 = inicio.trimmed().toLongLong(), c2 = fim.trimmed().toLongLong();
        // Dates only have to be valid, so a reversed range is accepted and selects nothing. COO
        // limits must start at 1 or more and be in order.
        if (tipo == QLatin1String("1") ? (!d1.isValid() || !d2.isValid()) : (c1 <= 0 || c2 < c1))
            return terminar(Resultado::ParametroInvalido);
        // Each document starts with a rule and a line of its date, time and COO.
        bool dentro = false;
        for (int i = 0; i < linhas.size(); ++i) {
            const QString& l = linhas[i];
            // A rule also closes the reports, so it opens a document only when the next line has
            // the COO mark. The text "COO inicial:" in a Z reduction does not match, as its colon
            // comes later.
            if (l == linhaSep() && i + 1 < linhas.size() && linhas[i + 1].contains(QStringLiteral("COO:"))) {
                const QString cab = linhas[i + 1];
                // A heading whose date cannot be read gives an invalid date, which sorts before
                // any valid one, so its document is left out of a date range.
                QDate d = QDate::fromString(cab.left(10), QStringLiteral("dd/MM/yyyy"));
                // Skips the four characters of the mark and takes six digits: COO:000123 gives
                // 123.
                qint64 coo = cab.mid(cab.indexOf(QStringLiteral("COO:")) + 4, 6).toLongLong();
                dentro = tipo == QLatin1String("1") ? (d >= d1 && d <= d2) : (coo >= c1 && coo <= c2);
            }
            // Tested after the heading has set dentro, so the opening rule goes out with its
            // document. Every later line follows the same decision until the next heading.
            if (dentro)
                saida << l;
        }
    } else {
        return terminar(Resultado::ParametroInvalido);
    }
    // The final line break is added even when nothing was selected, so an empty selection produces
    // a file with one blank line and still reports success.
    QByteArray conteudo = saida.join(QLatin1Char('\n')).toUtf8() + '\n';
    QDir().mkpath(QFileInfo(arquivo).path());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed download
    // leaves an earlier file of that name untouched.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        return terminar(Resultado::ComandoNaoExecutado);
    return terminar(Resultado::Ok);
}

// --- the printer's memory -------------------------------------------------------------------

QJsonObject SimulatedFiscalPrinter::toJson() const
{
    // The enumerations are stored as plain numbers. Renumbering Documento or EtapaCupom would make
    // existing state files load as another document or stage.
    QJsonObject o;
    o[QStringLiteral("documento")] = int(documento_);
    o[QStringLiteral("etapa")] = int(etapa_);
    QJsonArray itens;
    for (const ItemCupom& i : itens_)
        itens.append(itemParaJson(i));
    o[QStringLiteral("itens")] = itens;
    QJsonArray pags;
    for (const PagamentoCupom& p : pagamentos_)
        pags.append(QJsonObject{{QStringLiteral("forma"), p.forma}, {QStringLiteral("valor"), moeda(p.valor)}});
    o[QStringLiteral("pagamentos")] = pags;
    // This array and those below are read by position in fromJson. Add new values at the end, or
    // older files will load amounts and counters into the wrong members.
    o[QStringLiteral("consumidor")] = QJsonArray{consumidorCpf_, consumidorNome_, consumidorEndereco_};
    o[QStringLiteral("ajuste")] = moeda(ajusteValor_);
    o[QStringLiteral("contadores")] = QJsonArray{coo_, ccf_, crz_, cro_, cooInicialDia_, aberturasGaveta_};
    o[QStringLiteral("gt")] = moeda(gt_);
    o[QStringLiteral("gtInicialDia")] = moeda(gtInicialDia_);
    // Cancellations come before gross sales here, unlike in the array of the reduction, which
    // begins with the gross. fromJson follows each order separately.
    o[QStringLiteral("dia")] = QJsonArray{moeda(cancelamentosDia_), moeda(vendaBrutaDia_), moeda(descontosDia_),
                                          moeda(acrescimosDia_),    moeda(sangriasDia_),   moeda(suprimentosDia_)};
    o[QStringLiteral("totalizadores")] = mapaParaJson(totalizadoresDia_);
    o[QStringLiteral("diaAberto")] = diaAberto_;
    // An invalid date is written as empty text and reads back as invalid, so "no reduction yet"
    // survives the round trip.
    o[QStringLiteral("dataReducaoHoje")] = dataReducaoHoje_.toString(Qt::ISODate);
    o[QStringLiteral("ultimoCupomCancelavel")] = ultimoCupomCancelavel_;
    o[QStringLiteral("vinculadoDisponivel")] = vinculadoDisponivel_;
    o[QStringLiteral("ultimoCupomTotal")] = moeda(ultimoCupomTotal_);
    o[QStringLiteral("ultimoCupomTotalizadores")] = mapaParaJson(ultimoCupomTotalizadores_);
    o[QStringLiteral("ultimoCupomFormas")] = QJsonArray::fromStringList(ultimoCupomFormas_);
    o[QStringLiteral("ultimoCupomCoo")] = ultimoCupomCoo_;
    const DadosReducao& z = ultimaReducao_;
    o[QStringLiteral("reducao")] = QJsonObject{
        {QStringLiteral("data"), z.dataMovimento.toString(Qt::ISODate)},
        {QStringLiteral("emitida"), z.emitidaEm.toString(Qt::ISODate)},
        {QStringLiteral("contadores"), QJsonArray{z.cooInicial, z.cooFinal, z.crz, z.cro}},
        {QStringLiteral("valores"), QJsonArray{moeda(z.vendaBruta), moeda(z.gtInicial), moeda(z.gtFinal),
                                               moeda(z.cancelamentos), moeda(z.descontos), moeda(z.acrescimos)}},
        {QStringLiteral("totalizadores"), mapaParaJson(z.totalizadores)}};
    // The table is saved because programarAliquota can add to it while the printer runs.
    QJsonObject aliq;
    for (auto it = aliquotas_.cbegin(); it != aliquotas_.cend(); ++it)
        aliq[it.key()] = it.value();
    o[QStringLiteral("aliquotas")] = aliq;
    o[QStringLiteral("formas")] = QJsonArray::fromStringList(formas_);
    o[QStringLiteral("serie")] = numeroSerie_;
    o[QStringLiteral("numeroECF")] = numeroECF_;
    return o;
}

// Absent keys read as zero, empty or false unless a default is given, so a file lacking newer keys
// still loads. falhas_ and tape_ are not part of this memory, which is why reload carries them
// over itself.
void SimulatedFiscalPrinter::fromJson(const QJsonObject& o)
{
    documento_ = Documento(o[QStringLiteral("documento")].toInt());
    etapa_ = EtapaCupom(o[QStringLiteral("etapa")].toInt());
    itens_.clear();
    for (const QJsonValue& v : o[QStringLiteral("itens")].toArray())
        itens_.push_back(itemDeJson(v.toObject()));
    pagamentos_.clear();
    for (const QJsonValue& v : o[QStringLiteral("pagamentos")].toArray())
        pagamentos_.push_back({v[QStringLiteral("forma")].toString(), moedaDe(v[QStringLiteral("valor")])});
    QJsonArray c = o[QStringLiteral("consumidor")].toArray();
    consumidorCpf_ = c.at(0).toString();
    consumidorNome_ = c.at(1).toString();
    consumidorEndereco_ = c.at(2).toString();
    ajusteValor_ = moedaDe(o[QStringLiteral("ajuste")]);
    QJsonArray k = o[QStringLiteral("contadores")].toArray();
    coo_ = k.at(0).toInt();
    ccf_ = k.at(1).toInt();
    crz_ = k.at(2).toInt();
    // This counter and the first COO of the day start at 1, so a file without them must not load
    // them as 0 like the other counters.
    cro_ = k.at(3).toInt(1);
    cooInicialDia_ = k.at(4).toInt(1);
    aberturasGaveta_ = k.at(5).toInt();
    gt_ = moedaDe(o[QStringLiteral("gt")]);
    gtInicialDia_ = moedaDe(o[QStringLiteral("gtInicialDia")]);
    QJsonArray d = o[QStringLiteral("dia")].toArray();
    cancelamentosDia_ = moedaDe(d.at(0));
    vendaBrutaDia_ = moedaDe(d.at(1));
    descontosDia_ = moedaDe(d.at(2));
    acrescimosDia_ = moedaDe(d.at(3));
    sangriasDia_ = moedaDe(d.at(4));
    suprimentosDia_ = moedaDe(d.at(5));
    totalizadoresDia_ = mapaDeJson(o[QStringLiteral("totalizadores")].toObject());
    diaAberto_ = o[QStringLiteral("diaAberto")].toBool();
    dataReducaoHoje_ = QDate::fromString(o[QStringLiteral("dataReducaoHoje")].toString(), Qt::ISODate);
    ultimoCupomCancelavel_ = o[QStringLiteral("ultimoCupomCancelavel")].toBool();
    vinculadoDisponivel_ = o[QStringLiteral("vinculadoDisponivel")].toBool();
    ultimoCupomTotal_ = moedaDe(o[QStringLiteral("ultimoCupomTotal")]);
    ultimoCupomTotalizadores_ = mapaDeJson(o[QStringLiteral("ultimoCupomTotalizadores")].toObject());
    ultimoCupomFormas_.clear();
    for (const QJsonValue& v : o[QStringLiteral("ultimoCupomFormas")].toArray())
        ultimoCupomFormas_ << v.toString();
    ultimoCupomCoo_ = o[QStringLiteral("ultimoCupomCoo")].toInt();
    QJsonObject z = o[QStringLiteral("reducao")].toObject();
    // Starts from a blank reduction so that nothing of one loaded earlier remains when the file
    // has none.
    ultimaReducao_ = DadosReducao();
    ultimaReducao_.dataMovimento = QDate::fromString(z[QStringLiteral("data")].toString(), Qt::ISODate);
    ultimaReducao_.emitidaEm = QDateTime::fromString(z[QStringLiteral("emitida")].toString(), Qt::ISODate);
    QJsonArray zc = z[QStringLiteral("contadores")].toArray();
    ultimaReducao_.cooInicial = zc.at(0).toInt();
    ultimaReducao_.cooFinal = zc.at(1).toInt();
    ultimaReducao_.crz = zc.at(2).toInt();
    ultimaReducao_.cro = zc.at(3).toInt();
    QJsonArray zv = z[QStringLiteral("valores")].toArray();
    ultimaReducao_.vendaBruta = moedaDe(zv.at(0));
    ultimaReducao_.gtInicial = moedaDe(zv.at(1));
    ultimaReducao_.gtFinal = moedaDe(zv.at(2));
    ultimaReducao_.cancelamentos = moedaDe(zv.at(3));
    ultimaReducao_.descontos = moedaDe(zv.at(4));
    ultimaReducao_.acrescimos = moedaDe(zv.at(5));
    ultimaReducao_.totalizadores = mapaDeJson(z[QStringLiteral("totalizadores")].toObject());
    QJsonObject aliq = o[QStringLiteral("aliquotas")].toObject();
    // An empty or absent table keeps the one already in memory, since a printer without slots
    // could not assign a rate to any item. The payment forms and the two identification numbers
    // below are treated alike.
    if (!aliq.isEmpty()) {
        aliquotas_.clear();
        for (auto it = aliq.begin(); it != aliq.end(); ++it)
            aliquotas_[it.key()] = it.value().toString();
    }
    QJsonArray formas = o[QStringLiteral("formas")].toArray();
    if (!formas.isEmpty()) {
        formas_.clear();
        for (const QJsonValue& v : formas)
            formas_ << v.toString();
    }
    if (!o[QStringLiteral("serie")].toString().isEmpty())
        numeroSerie_ = o[QStringLiteral("serie")].toString();
    if (!o[QStringLiteral("numeroECF")].toString().isEmpty())
        numeroECF_ = o[QStringLiteral("numeroECF")].toString();
}

// Holds one JSON line per item sold since the last full save. It means nothing without the state
// file beside it, whose open coupon the items continue.
QString SimulatedFiscalPrinter::journalPath() const
{
    return folder() + QStringLiteral("/state.journal");
}

void SimulatedFiscalPrinter::salvar() const
{
    // The whole memory, written beside the state file and renamed over it: a reader sees the old or
    // the new state, never half of one. The journal it replaces goes afterwards; were it left by a
    // crash in between, loading skips the items the state file already holds.
    const QString pasta = pastaPronta();
    const QString destino = pasta + QStringLiteral("/state.json");
    // The temporary file is in the same folder as its target, so the rename stays within one file
    // system and needs no copying.
    const QString temporario = destino + QStringLiteral(".tmp");
    QFile f(temporario);
    // The folder is created only if the first attempt to open fails, which covers a folder that
    // has disappeared without costing a check at every save.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        !(QDir().mkpath(pasta) && f.open(QIODevice::WriteOnly | QIODevice::Truncate)))
        return;
    const QByteArray texto = QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
    const bool escrito = f.write(texto) == texto.size();
    f.close();
    // On failure the function returns before touching the journal: the old state file and the
    // journal together still hold the items sold.
    if (!escrito ||
        std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporario);
        return;
    }
    // The flag spares a delete on each save when nothing has been appended since the last one.
    if (!diarioVazio_) {
        QFile::remove(pasta + QStringLiteral("/state.journal"));
        diarioVazio_ = true;
    }
}

// Appends one line per item instead of rewriting the whole state. The amounts are taken as they
// stand at the call, so it has to come after the item has been added to them.
void SimulatedFiscalPrinter::anotarItem(const ItemCupom& item) const
{
    // What selling the item changed: the item itself and the running amounts it moved, as absolute
    // values, with the coupon's number so that a journal left from an earlier coupon is never applied.
    QJsonObject o{{QStringLiteral("coo"), coo_},
                  {QStringLiteral("item"), itemParaJson(item)},
                  {QStringLiteral("gt"), moeda(gt_)},
                  {QStringLiteral("vendaBruta"), moeda(vendaBrutaDia_)},
                  {QStringLiteral("descontos"), moeda(descontosDia_)},
                  {QStringLiteral("totalDesc"), moeda(totalizadoresDia_.value(QStringLiteral("DESC")))}};
    // The line break is what aplicarDiario splits on. The flag changes only if the append
    // succeeded, so that the next full save knows there is a journal to remove.
    if (anexar(QStringLiteral("state.journal"), QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n'))
        diarioVazio_ = false;
}

void SimulatedFiscalPrinter::aplicarDiario(const QByteArray& diario)
{
    for (const QByteArray& linha : diario.split('\n')) {
        // A line cut short by a crash is no JSON object and is left out, as the printer never
        // confirmed that item.
        const QJsonDocument doc = QJsonDocument::fromJson(linha);
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        const ItemCupom item = itemDeJson(o[QStringLiteral("item")].toObject());
        // An item is taken only if it is the very next one of the coupon still open for items.
        // With three items loaded, number 3 is skipped as already held and number 4 accepted.
        // After a missing number all later ones are skipped too.
        if (documento_ != Documento::CupomFiscal || etapa_ != EtapaCupom::Itens ||
            o[QStringLiteral("coo")].toInt() != coo_ || item.numero != int(itens_.size()) + 1)
            continue;
        itens_.push_back(item);
        // The amounts replace those in memory and are not added, so the last accepted line decides
        // them and nothing can be counted twice.
        gt_ = moedaDe(o[QStringLiteral("gt")]);
        vendaBrutaDia_ = moedaDe(o[QStringLiteral("vendaBruta")]);
        descontosDia_ = moedaDe(o[QStringLiteral("descontos")]);
        totalizadoresDia_[QStringLiteral("DESC")] = moedaDe(o[QStringLiteral("totalDesc")]);
    }
}

// The state file goes first, because the journal is checked against the open document, its COO and
// the number of items loaded from it. A state file that is missing or is no JSON object leaves the
// members as they are.
void SimulatedFiscalPrinter::carregar()
{
    QFile f(statePath());
    if (f.open(QIODevice::ReadOnly)) {
        QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        if (doc.isObject())
            fromJson(doc.object());
    }
    QFile diario(journalPath());
    // Set before the journal is read, so that the save at the end knows whether there is a file to
    // delete.
    diarioVazio_ = !diario.exists();
    if (diario.open(QIODevice::ReadOnly)) {
        aplicarDiario(diario.readAll());
        // Closed before salvar removes it, since some systems refuse to delete a file that is
        // still open.
        diario.close();
        // The journal is folded into a new state file, so that a line cut short is not followed by
        // the next one.
        salvar();
    }
}

void SimulatedFiscalPrinter::reset()
{
    // The files go before the new object replaces this one, so that nothing of the old memory is
    // left on disk for it to find.
    QFile::remove(statePath());
    QFile::remove(journalPath());
    QFile::remove(tapePath());
    QFile::remove(folder() + QStringLiteral("/memoria.jsonl"));
    QFile::remove(folder() + QStringLiteral("/mfd.jsonl"));
    *this = SimulatedFiscalPrinter(vendor_);
}

void SimulatedFiscalPrinter::reload()
{
    // The simulated failures and the tape in memory are not in the state file, so they are copied
    // before the assignment overwrites them and put back afterwards. Everything else comes from
    // the new object.
    Falhas f = falhas_;
    QStringList t = tape_;
    SimulatedFiscalPrinter novo(vendor_);
    *this = novo;
    falhas_ = f;
    tape_ = t;
}

} // namespace devices
