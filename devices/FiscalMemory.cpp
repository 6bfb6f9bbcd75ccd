// The simulated printer's fiscal memory (one line per Z reduction, memoria.jsonl) and detail memory (one
// line per coupon ended or cancelled, mfd.jsonl), and what the libraries make of them by themselves: the
// fiscal-memory reading and the Sintegra file.

#include "devices/FiscalPrinter.h"

#include "devices/Tempo.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <stdexcept>

namespace devices {

namespace {

// Money travels as text holding the raw integer, so a large amount does not depend on the range of
// a JSON number. The raw unit is 1/10000, so 10.50 is stored as "105000"; jsonMoedaDe is the
// inverse.
QString jsonMoeda(Currency c)
{
    return QString::number(c.raw());
}

// Text that is missing or not a number converts to 0, so an absent amount reads as zero instead of
// failing.
Currency jsonMoedaDe(const QJsonValue& v)
{
    return Currency::fromRaw(v.toString().toLongLong());
}

// A file that cannot be opened, such as one not yet created, gives an empty list. The blank test
// matters because the text after the final line break is an empty piece. A line that does not
// parse still yields an entry, an empty object.
std::vector<QJsonObject> lerLinhasJson(const QString& caminho)
{
    std::vector<QJsonObject> saida;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return saida;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            saida.push_back(QJsonDocument::fromJson(l).object());
    return saida;
}

// Compact form keeps the object on a single line, which lerLinhasJson depends on because it splits
// at line breaks.
QByteArray linhaJson(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// Sintegra fields: numbers right-aligned with zeros, amounts in cents, texts left-aligned with blanks.
QString campoNum(qint64 v, int n)
{
    return QString::number(v).rightJustified(n, QLatin1Char('0'), true);
}
// Rounds first, then drops the unused decimals of the 1/10000 raw unit. With casas 2, 10.50 has
// raw 105000, escala becomes 100, and the field holds 1050 padded with zeros to n.
QString campoValor(Currency v, int n, int casas = 2)
{
    const Currency r = v.rounded(casas);
    qint64 escala = 1;
    for (int i = 0; i < 4 - casas; ++i)
        escala *= 10;
    return campoNum(r.raw() / escala, n);
}
// Cuts as well as pads, so the result has exactly n characters and the columns after it stay in
// place.
QString campoAlfa(const QString& t, int n)
{
    return t.left(n).leftJustified(n, QLatin1Char(' '));
}
QString campoData(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// The tax situation of a totaliser in the registers 60 ("1700", "F", "I", "N", "ISS", "CANC", "DESC").
QString situacaoSintegra(const QString& totalizador)
{
    // Drops the index from "F1", "I1" and "N1". Rates such as "1700" and the names "ISS", "CANC"
    // and "DESC" pass through as they are.
    if (totalizador == QLatin1String("F1") || totalizador == QLatin1String("I1") || totalizador == QLatin1String("N1"))
        return totalizador.left(1);
    return totalizador;
}

// A taxed totaliser is recognised by its shape: four characters starting with a digit. "1700"
// qualifies, while "CANC" and "DESC" also have four characters but start with a letter.
bool tributadoSintegra(const QString& totalizador)
{
    return totalizador.size() == 4 && totalizador.at(0).isDigit();
}

Currency icmsSintegra(const QString& totalizador, Currency base)
{
    if (!tributadoSintegra(totalizador))
        return Currency();
    // The code is the rate in hundredths of a percent, and multiplying by 100 turns it into a raw
    // amount: "1700" gives 170000, which is 17.0000. A base of 10.00 then yields 1.70.
    return base.percent(Currency::fromRaw(totalizador.toLongLong() * 100)).rounded(2);
}

struct SomaItens {
    QString descricao, unidade;
    qint64 milesimos = 0;
    Currency valor;
};

} // namespace

// Must run before encerrarCupom, which empties itens_. Cancelled items are left out, and the
// totaliser is stored in place of the slot, so a later change to the rate table does not alter
// what this coupon says.
void SimulatedFiscalPrinter::registrarCupomMFD() const
{
    QJsonArray itens;
    for (const ItemCupom& i : itens_)
        if (!i.cancelado)
            itens.append(QJsonObject{{QStringLiteral("codigo"), i.codigo},
                                     {QStringLiteral("descricao"), i.descricao},
                                     {QStringLiteral("unidade"), i.unidade},
                                     {QStringLiteral("totalizador"), totalizadorDe(i.aliquota)},
                                     {QStringLiteral("milesimos"), QString::number(i.quantidadeMilesimos)},
                                     {QStringLiteral("preco"), jsonMoeda(i.preco)},
                                     {QStringLiteral("total"), jsonMoeda(i.total)}});
    // The date is the clock's at the moment the coupon ends. coo_ is still the coupon's own number
    // here, because no other header has been printed since it was opened.
    anexar(QStringLiteral("mfd.jsonl"), linhaJson({{QStringLiteral("data"), agora().date().toString(Qt::ISODate)},
                                                   {QStringLiteral("coo"), coo_},
                                                   {QStringLiteral("itens"), itens}}));
}

// The log is append-only: the coupon's line stays in the file, and this marker makes cuponsMFD
// drop it on reading.
void SimulatedFiscalPrinter::registrarCancelamentoMFD(int coo) const
{
    anexar(QStringLiteral("mfd.jsonl"), linhaJson({{QStringLiteral("cancelado"), coo}}));
}

// The two arrays carry no names, so memoriaFiscal finds the values by position. A change of order
// or a value inserted here has to be made there too, and would misread lines already on disk.
void SimulatedFiscalPrinter::registrarReducao(const DadosReducao& z) const
{
    QJsonObject tot;
    for (auto it = z.totalizadores.cbegin(); it != z.totalizadores.cend(); ++it)
        tot[it.key()] = jsonMoeda(it.value());
    anexar(QStringLiteral("memoria.jsonl"),
           linhaJson({{QStringLiteral("data"), z.dataMovimento.toString(Qt::ISODate)},
                      {QStringLiteral("emitida"), z.emitidaEm.toString(Qt::ISODate)},
                      {QStringLiteral("contadores"), QJsonArray{z.cooInicial, z.cooFinal, z.crz, z.cro}},
                      {QStringLiteral("valores"),
                       QJsonArray{jsonMoeda(z.vendaBruta), jsonMoeda(z.gtInicial), jsonMoeda(z.gtFinal),
                                  jsonMoeda(z.cancelamentos), jsonMoeda(z.descontos), jsonMoeda(z.acrescimos)}},
                      {QStringLiteral("totalizadores"), tot}}));
}

// Reads the whole file again on each call and returns the reductions in the order they were
// written. A position absent from an array reads as zero.
std::vector<DadosReducao> SimulatedFiscalPrinter::memoriaFiscal() const
{
    std::vector<DadosReducao> saida;
    for (const QJsonObject& o : lerLinhasJson(folder() + QStringLiteral("/memoria.jsonl"))) {
        DadosReducao z;
        z.dataMovimento = QDate::fromString(o[QStringLiteral("data")].toString(), Qt::ISODate);
        z.emitidaEm = QDateTime::fromString(o[QStringLiteral("emitida")].toString(), Qt::ISODate);
        const QJsonArray c = o[QStringLiteral("contadores")].toArray();
        z.cooInicial = c.at(0).toInt();
        z.cooFinal = c.at(1).toInt();
        z.crz = c.at(2).toInt();
        z.cro = c.at(3).toInt();
        const QJsonArray v = o[QStringLiteral("valores")].toArray();
        z.vendaBruta = jsonMoedaDe(v.at(0));
        z.gtInicial = jsonMoedaDe(v.at(1));
        z.gtFinal = jsonMoedaDe(v.at(2));
        z.cancelamentos = jsonMoedaDe(v.at(3));
        z.descontos = jsonMoedaDe(v.at(4));
        z.acrescimos = jsonMoedaDe(v.at(5));
        const QJsonObject t = o[QStringLiteral("totalizadores")].toObject();
        for (auto it = t.begin(); it != t.end(); ++it)
            z.totalizadores[it.key()] = jsonMoedaDe(it.value());
        saida.push_back(z);
    }
    return saida;
}

// Replays the log from top to bottom, so the result holds the coupons that were not cancelled
// afterwards.
std::vector<CupomMFD> SimulatedFiscalPrinter::cuponsMFD() const
{
    std::vector<CupomMFD> saida;
    for (const QJsonObject& o : lerLinhasJson(folder() + QStringLiteral("/mfd.jsonl"))) {
        if (o.contains(QStringLiteral("cancelado"))) {
            const int coo = o[QStringLiteral("cancelado")].toInt();
            // Looks just at coupons already read, which is enough because a cancellation is
            // appended after the coupon it refers to.
            std::erase_if(saida, [coo](const CupomMFD& c) { return c.coo == coo; });
            continue;
        }
        CupomMFD c;
        c.data = QDate::fromString(o[QStringLiteral("data")].toString(), Qt::ISODate);
        c.coo = o[QStringLiteral("coo")].toInt();
        int n = 0;
        for (const QJsonValue& v : o[QStringLiteral("itens")].toArray()) {
            ItemCupom i;
            // Items are counted afresh over those stored. If the second of three was cancelled at
            // the till, the third comes back as number 2.
            i.numero = ++n;
            i.codigo = v[QStringLiteral("codigo")].toString();
            i.descricao = v[QStringLiteral("descricao")].toString();
            i.unidade = v[QStringLiteral("unidade")].toString();
            // Here aliquota holds the totaliser name, such as "1700" or "F1", and not the slot it
            // holds in a live coupon. The Sintegra helpers rely on this, and totalizadorDe must
            // not be applied to it again.
            i.aliquota = v[QStringLiteral("totalizador")].toString();
            i.quantidadeMilesimos = v[QStringLiteral("milesimos")].toString().toLongLong();
            i.preco = jsonMoedaDe(v[QStringLiteral("preco")]);
            i.total = jsonMoedaDe(v[QStringLiteral("total")]);
            c.itens.push_back(i);
        }
        saida.push_back(c);
    }
    return saida;
}

// An empty arquivo means the reading goes to paper; otherwise it goes to the file. Paper state and
// an open document matter just for printing, so a file can be produced in the middle of a coupon.
Resultado SimulatedFiscalPrinter::leituraMemoriaFiscal(const QDate& inicio, const QDate& fim, bool simplificada,
                                                       const QString& arquivo)
{
    const bool imprime = arquivo.isEmpty();
    Resultado r = comecar(imprime);
    if (r != Resultado::Ok)
        return terminar(r);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return terminar(Resultado::ParametroInvalido);
    if (imprime && documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    QStringList l;
    // Printing uses cabecalho, which takes a new document number and closes the chance to cancel
    // the last coupon. The file variant builds its own heading and leaves the counters alone.
    if (imprime)
        l = cabecalho(QStringLiteral("LEITURA DA MEMÓRIA FISCAL"));
    else
        l << QStringLiteral("LEITURA DA MEMORIA FISCAL") << QStringLiteral("ECF: ") + numeroSerie_;
    l << (simplificada ? QStringLiteral("SIMPLIFICADA") : QStringLiteral("COMPLETA"))
      << QStringLiteral("Período: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
             fim.toString(QStringLiteral("dd/MM/yyyy"));
    Currency total;
    for (const DadosReducao& z : memoriaFiscal()) {
        if (z.dataMovimento < inicio || z.dataMovimento > fim)
            continue;
        // The sum comes before the simplified skip, so both forms end in the same total. Days of
        // 100.00 and 50.00 show 150.00 in the simplified form too, without their own lines.
        total += z.vendaBruta;
        if (simplificada)
            continue;
        l << colunas(z.dataMovimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" CRZ:") + zeros(z.crz, 4),
                     valorRelatorio(z.vendaBruta));
        for (auto it = z.totalizadores.cbegin(); it != z.totalizadores.cend(); ++it)
            l << colunas(QStringLiteral("  ") + it.key(), valorRelatorio(it.value()));
    }
    l << colunas(QStringLiteral("Venda Bruta do período R$"), valorRelatorio(total)) << linhaSep();
    if (imprime) {
        imprimir(l);
        return terminar(Resultado::Ok);
    }
    // The folder is created first because the caller may name one that does not exist yet. An
    // error thrown while writing is turned into a refused command and does not reach the caller as
    // an exception.
    try {
        QDir().mkpath(QFileInfo(arquivo).path());
        textfiles::writeLines(arquivo, l);
    } catch (const std::runtime_error&) {
        return terminar(Resultado::ComandoNaoExecutado);
    }
    return terminar(Resultado::Ok);
}

// Writes the type 11 line in any case and the others as the bits of registros ask. 60M and 60A
// come from the Z reductions, while 60D, 60I, 60R and 75 come from the stored coupons. The fields
// of each line add up to 126 characters, so a changed width has to be made up in the blank filler
// at its end.
Resultado SimulatedFiscalPrinter::sintegra(const QString& arquivo, int registros, const QDate& inicio, const QDate& fim,
                                           const EnderecoSintegra& e)
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return terminar(Resultado::ParametroInvalido);
    QStringList l;
    // The numeric parts of the address go through toLongLong, so text that is not a whole number
    // becomes 0: a numero of "S/N" is written as 00000.
    l << QStringLiteral("11") + campoAlfa(e.logradouro, 34) + campoNum(e.numero.toLongLong(), 5) +
             campoAlfa(e.complemento, 22) + campoAlfa(e.bairro, 15) + campoNum(e.cep.toLongLong(), 8) +
             campoAlfa(e.contato, 28) + campoNum(e.telefone.toLongLong(), 12);
    std::vector<DadosReducao> reducoes;
    // Both ends of the period count. Reductions are chosen by their movement date and coupons by
    // the date they ended.
    for (const DadosReducao& z : memoriaFiscal())
        if (z.dataMovimento >= inicio && z.dataMovimento <= fim)
            reducoes.push_back(z);
    std::vector<CupomMFD> cupons;
    for (const CupomMFD& c : cuponsMFD())
        if (c.data >= inicio && c.data <= fim)
            cupons.push_back(c);
    const QString serie = campoAlfa(numeroSerie_, 20);
    if (registros & R60M)
        for (const DadosReducao& z : reducoes)
            l << QStringLiteral("60M") + campoData(z.dataMovimento) + serie + campoNum(numeroECF_.toLongLong(), 3) +
                     QStringLiteral("2D") + campoNum(z.cooInicial, 6) + campoNum(z.cooFinal, 6) + campoNum(z.crz, 6) +
                     campoNum(z.cro, 3) + campoValor(z.vendaBruta, 16) + campoValor(z.gtFinal, 16) +
                     QString(37, QLatin1Char(' '));
    if (registros & R60A)
        for (const DadosReducao& z : reducoes)
            for (auto it = z.totalizadores.cbegin(); it != z.totalizadores.cend(); ++it)
                l << QStringLiteral("60A") + campoData(z.dataMovimento) + serie +
                         campoAlfa(situacaoSintegra(it.key()), 4) + campoValor(it.value(), 12) +
                         QString(79, QLatin1Char(' '));
    // Items summed per day (60D) or over the period (60R) by product and tax situation.
    using Chave = std::pair<QString, QString>;
    // A key not seen before starts from zero. Since aliquota carries the totaliser here, a product
    // sold under two tax situations gets two sums. Description and unit are overwritten on each
    // call, so the last sale supplies them.
    auto somar = [](std::map<Chave, SomaItens>& m, const ItemCupom& i) {
        SomaItens& s = m[{i.codigo, i.aliquota}];
        s.descricao = i.descricao;
        s.unidade = i.unidade;
        s.milesimos += i.quantidadeMilesimos;
        s.valor += i.total;
    };
    if (registros & R60D) {
        // The ordered maps fix the output order: by day, then product code, then tax situation.
        std::map<QDate, std::map<Chave, SomaItens>> porDia;
        for (const CupomMFD& c : cupons)
            for (const ItemCupom& i : c.itens)
                somar(porDia[c.data], i);
        for (const auto& [dia, itens] : porDia)
            for (const auto& [chave, s] : itens) {
                // An untaxed sum keeps its value in the amount field but has a zero base, and
                // therefore zero tax.
                const Currency base = tributadoSintegra(chave.second) ? s.valor : Currency();
                l << QStringLiteral("60D") + campoData(dia) + serie + campoAlfa(chave.first, 14) +
                         campoNum(s.milesimos, 13) + campoValor(s.valor, 16) + campoValor(base, 16) +
                         campoAlfa(situacaoSintegra(chave.second), 4) +
                         campoValor(icmsSintegra(chave.second, base), 13) + QString(19, QLatin1Char(' '));
            }
    }
    if (registros & R60I)
        for (const CupomMFD& c : cupons)
            for (const ItemCupom& i : c.itens) {
                // Same rule as in 60D, applied to a single item: the base is zero unless the
                // totaliser is a rate.
                const Currency base = tributadoSintegra(i.aliquota) ? i.total : Currency();
                l << QStringLiteral("60I") + campoData(c.data) + serie + QStringLiteral("2D") + campoNum(c.coo, 6) +
                         campoNum(i.numero, 3) + campoAlfa(i.codigo, 14) + campoNum(i.quantidadeMilesimos, 13) +
                         campoValor(i.preco, 13, 2) + campoValor(base, 12) +
                         campoAlfa(situacaoSintegra(i.aliquota), 4) + campoValor(icmsSintegra(i.aliquota, base), 12) +
                         QString(16, QLatin1Char(' '));
            }
    // Built regardless of the bits, since both 60R and 75 read it.
    std::map<Chave, SomaItens> periodo;
    for (const CupomMFD& c : cupons)
        for (const ItemCupom& i : c.itens)
            somar(periodo, i);
    if (registros & R60R)
        for (const auto& [chave, s] : periodo) {
            const Currency base = tributadoSintegra(chave.second) ? s.valor : Currency();
            // The month comes from the start date alone, while the sums cover the whole period.
            l << QStringLiteral("60R") + inicio.toString(QStringLiteral("MMyyyy")) + campoAlfa(chave.first, 14) +
                     campoNum(s.milesimos, 13) + campoValor(s.valor, 16) + campoValor(base, 16) +
                     campoAlfa(situacaoSintegra(chave.second), 4) + campoValor(icmsSintegra(chave.second, base), 13) +
                     QString(41, QLatin1Char(' '));
        }
    // Goes over the same keys as 60R. The rate field takes the four-digit totaliser as it stands,
    // or "0000" when the situation is untaxed, so its width is 4 either way.
    if (registros & R75)
        for (const auto& [chave, s] : periodo)
            l << QStringLiteral("75") + campoData(inicio) + campoData(fim) + campoAlfa(chave.first, 14) +
                     campoAlfa(QString(), 8) + campoAlfa(s.descricao, 53) + campoAlfa(s.unidade, 6) + campoNum(0, 5) +
                     (tributadoSintegra(chave.second) ? chave.second : QStringLiteral("0000")) + campoNum(0, 5) +
                     campoNum(0, 13);
    try {
        // The earlier file is removed before writing, so its content does not remain to be taken
        // for the new one when the write fails.
        QFile::remove(arquivo);
        QDir().mkpath(QFileInfo(arquivo).path());
        textfiles::writeLines(arquivo, l);
    } catch (const std::runtime_error&) {
        return terminar(Resultado::ComandoNaoExecutado);
    }
    return terminar(Resultado::Ok);
}

} // namespace devices
