/*
 * Simulates a fiscal receipt printer: it numbers documents, sells items, takes payments, keeps the
 * day's totals and appends what it prints to a tape. A command asks comecar whether the device can
 * act, checks the open document and its stage, changes the state, prints, and leaves through
 * terminar, which records the result and saves. A coupon moves from items to totalled to payment,
 * and ending it feeds the tax totalisers and enables vouchers and cancellation. Headers come from
 * cabecalho, which uses up a number, so refusals must come before it.
 */
#include "devices/FiscalPrinter.h"

#include "devices/Tempo.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace devices {

namespace {
// Characters per paper line; linhaSep and colunas both build on it.
constexpr int kLargura = 48;

// Whole quantities lose their decimals: 2000 prints as "2", while 1500 becomes raw 15000, which is
// 1.5, and prints as "1,500".
QString quantidadeTexto(qint64 milesimos)
{
    if (milesimos % 1000 == 0)
        return QString::number(milesimos / 1000);
    return Currency::fromRaw(milesimos * 10).format(u"##0.000", QLatin1Char(','));
}

// Splits an amount over weights so that the parts add up to it; the rest goes to the last part.
std::vector<Currency> ratear(Currency valor, const std::vector<Currency>& pesos)
{
    std::vector<Currency> partes(pesos.size());
    Currency soma;
    for (const Currency& p : pesos)
        soma += p;
    // Without weights, or with weights that sum to zero, the shares stay at zero; this also avoids
    // a division by zero.
    if (pesos.empty() || soma.isZero())
        return partes;
    Currency usado;
    // Written as i + 1 < size so the last part is left for the remainder. Splitting -1.00 over
    // three weights of 10.00 gives -0.33, -0.33 and, as the rest, -0.34.
    for (size_t i = 0; i + 1 < pesos.size(); ++i) {
        partes[i] = (valor * pesos[i] / soma).rounded(2);
        usado += partes[i];
    }
    partes.back() = valor - usado;
    return partes;
}
} // namespace

QString vendorName(Vendor v)
{
    switch (v) {
    case Vendor::Bematech:
        return QStringLiteral("bematech");
    case Vendor::Elgin:
        return QStringLiteral("elgin");
    case Vendor::Daruma:
        return QStringLiteral("daruma");
    case Vendor::Sweda:
        return QStringLiteral("sweda");
    case Vendor::Epson:
        return QStringLiteral("epson");
    }
    // Reached just for a value outside the cases above.
    return QStringLiteral("ecf");
}

QString linhaSep()
{
    return QString(kLargura, QLatin1Char('-'));
}

// Fills the gap up to 48 characters: 10 on the left and 8 on the right leave 30 blanks. Texts too
// long for the line are not cut; they keep one blank between them and the line grows.
QString colunas(const QString& esquerda, const QString& direita)
{
    int espaco = kLargura - esquerda.size() - direita.size();
    return esquerda + QString(qMax(1, espaco), QLatin1Char(' ')) + direita;
}

// Pads but does not cut: zeros(7, 6) gives "000007", and a number with more digits than n keeps
// them.
QString zeros(int v, int n)
{
    return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0'));
}

QString valorRelatorio(Currency valor)
{
    return valor.format(u"#,##0.00", QLatin1Char(','), QLatin1Char('.'));
}

// One printer per vendor, created on first use and kept until the program ends. The map holds
// pointers, so a reference handed out stays valid when other vendors are added.
SimulatedFiscalPrinter& fiscalPrinter(Vendor vendor)
{
    static std::map<Vendor, std::unique_ptr<SimulatedFiscalPrinter>> impressoras;
    auto& p = impressoras[vendor];
    if (!p)
        p = std::make_unique<SimulatedFiscalPrinter>(vendor);
    return *p;
}

SimulatedFiscalPrinter::SimulatedFiscalPrinter(Vendor vendor) : vendor_(vendor)
{
    // Defaults go in before the saved state is loaded; the other way round they would overwrite
    // it.
    iniciarPadrao();
    carregar();
    // A printer never used before writes its memory at once, so its programming (rates, payment
    // forms, serial number) can be read in the state file before the first document.
    if (!QFile::exists(statePath()))
        salvar();
}

// The slot is looked up exactly as given, so callers pass the trimmed upper-case form that
// venderItem stores. An unknown slot gives an empty text. A slot holding "S0500" yields "ISS", one
// holding "1700" yields "1700".
QString SimulatedFiscalPrinter::totalizadorDe(const QString& slot) const
{
    // Every ISS rate sums into the one ISS totaliser, as the reports of type 60 name it.
    const QString t = aliquotas_.value(slot);
    return t.startsWith(QLatin1Char('S')) ? QStringLiteral("ISS") : t;
}

// Uses up one forced answer per call: with vezesForcado at 2, two calls return true and the third
// false. When it returns false, codigo is left untouched.
bool SimulatedFiscalPrinter::tomarCodigoForcado(int& codigo)
{
    if (falhas_.vezesForcado <= 0)
        return false;
    --falhas_.vezesForcado;
    codigo = falhas_.codigoForcado;
    return true;
}

// Cancelled items stay in the list to preserve numbering, so they have to be skipped here.
Currency SimulatedFiscalPrinter::subtotal() const
{
    Currency s;
    for (const ItemCupom& i : itens_)
        if (!i.cancelado)
            s += i.total;
    return s;
}

// The adjustment is signed, negative for a discount, so adding it serves both cases. Before
// iniciarFechamento it is zero.
Currency SimulatedFiscalPrinter::totalAPagar() const
{
    return subtotal() + ajusteValor_;
}

Currency SimulatedFiscalPrinter::totalPago() const
{
    Currency s;
    for (const PagamentoCupom& p : pagamentos_)
        s += p.valor;
    return s;
}

// Reports the present state, independent of the last command. Switched off gives three zeros.
// Otherwise st1 combines bits: paper out (128) with a fiscal coupon open (2) gives 130.
void SimulatedFiscalPrinter::statusAtual(int& ack, int& st1, int& st2) const
{
    if (falhas_.desligada) {
        ack = st1 = st2 = 0;
        return;
    }
    ack = falhas_.nak ? 21 : 6;
    st1 = (falhas_.fimDePapel ? 128 : 0) | (documento_ == Documento::CupomFiscal ? 2 : 0);
    st2 = 0;
}

// Adds to the present state the bits of the last command's result. They are added just when ack is
// 6, so a printer that is off or answers NAK shows no command error.
void SimulatedFiscalPrinter::statusUltimo(int& ack, int& st1, int& st2) const
{
    statusAtual(ack, st1, st2);
    if (ack != 6)
        return;
    switch (ultimo_) {
    case Resultado::FimDePapel:
        st1 |= 128;
        st2 |= 1;
        break;
    case Resultado::AliquotaNaoProgramada:
        st2 |= 16;
        break;
    case Resultado::CupomAberto:
        // Set explicitly because the document in the way may be a voucher or a management report,
        // for which statusAtual does not raise this bit.
        st1 |= 2;
        st2 |= 1;
        break;
    case Resultado::ComandoNaoExecutado:
        st2 |= 1;
        break;
    case Resultado::CancelamentoNaoPermitido:
        st2 |= 4;
        break;
    case Resultado::ParametroInvalido:
        st2 |= 128;
        break;
    case Resultado::FormaNaoProgramada:
        st2 |= 1;
        break;
    default:
        break;
    }
}

// Gate that the commands pass first. Being off outranks NAK, and NAK outranks lack of paper.
// Commands that pass false neither fail for paper nor advance the countdown to its end.
Resultado SimulatedFiscalPrinter::comecar(bool imprime)
{
    if (falhas_.desligada)
        return Resultado::SemComunicacao;
    if (falhas_.nak)
        return Resultado::Nak;
    // A negative counter means no paper end is planned. With 2, two printing commands pass and the
    // third finds 0, runs out of paper and is refused. The counter then returns to -1 so it fires
    // once.
    if (imprime && falhas_.fimDePapelApos >= 0 && falhas_.fimDePapelApos-- == 0) {
        falhas_.fimDePapel = true;
        falhas_.fimDePapelApos = -1;
    }
    if (imprime && falhas_.fimDePapel)
        return Resultado::FimDePapel;
    return Resultado::Ok;
}

// Refusals go through here too, so statusUltimo can report them and changes made by comecar, such
// as the paper countdown, are saved.
Resultado SimulatedFiscalPrinter::terminar(Resultado r)
{
    ultimo_ = r;
    salvar();
    return r;
}

// Successful sales end here instead of in terminar: the item is noted by itself and the full
// salvar is skipped. Refused sales still use terminar.
Resultado SimulatedFiscalPrinter::terminarItem(const ItemCupom& item)
{
    ultimo_ = Resultado::Ok;
    anotarItem(item);
    return Resultado::Ok;
}

// The folder is worked out and created on the first call and remembered afterwards, so later
// writes skip that work.
QString SimulatedFiscalPrinter::pastaPronta() const
{
    if (pasta_.isEmpty()) {
        pasta_ = folder();
        QDir().mkpath(pasta_);
    }
    return pasta_;
}

// Returns true when all bytes were written. O_APPEND puts them at the end of the file, and O_CREAT
// makes the file on first use.
bool SimulatedFiscalPrinter::anexar(const QString& nome, const QByteArray& bytes) const
{
    // Straight system calls: one open, one write, one close per command.
    const QByteArray caminho = QFile::encodeName(pastaPronta() + QLatin1Char('/') + nome);
    int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // The folder may have been removed since pastaPronta remembered it. It is created again and
    // the open is tried once more; other errors are not retried.
    if (fd < 0 && errno == ENOENT && QDir().mkpath(pasta_))
        fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype feito = 0;
    // A write may take just part of the bytes, so the loop goes on from where it stopped. An
    // interrupted call is repeated; another error, or no progress, ends the loop and makes the
    // result false.
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        feito += n;
    }
    ::close(fd);
    return feito == bytes.size();
}

// Lines go both to the tape in memory and to the file, where they are encoded as UTF-8.
void SimulatedFiscalPrinter::imprimir(const QStringList& linhas)
{
    tape_ += linhas;
    // Appended in one write: the paper only ever grows.
    QByteArray texto;
    for (const QString& l : linhas)
        texto += l.toUtf8() + '\n';
    anexar(QStringLiteral("tape.txt"), texto);
}

// More than text: it takes the next document number, marks the day as open and ends the chance to
// cancel the last coupon. Call it once per document, after the last check that can refuse. Unless
// the document is a linked voucher, it also ends the right to print vouchers for the last coupon.
QStringList SimulatedFiscalPrinter::cabecalho(const QString& titulo, bool vinculado)
{
    ++coo_;
    diaAberto_ = true;
    ultimoCupomCancelavel_ = false;
    if (!vinculado)
        vinculadoDisponivel_ = false;
    const QDateTime agora = devices::agora();
    return {linhaSep(),
            colunas(agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), QStringLiteral("COO:") + zeros(coo_, 6)),
            colunas(QStringLiteral("ECF:") + numeroECF_, QStringLiteral("Série:") + numeroSerie_), titulo};
}

// --- the fiscal coupon ------------------------------------------------------------------------

Resultado SimulatedFiscalPrinter::abrirDia(Currency valor, const QString& forma)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    // While the stored reduction date equals today's, no supply, coupon or management report can
    // be opened; they become possible again when the date changes.
    if (dataReducaoHoje_ == devices::agora().date())
        return terminar(Resultado::ComandoNaoExecutado);
    // Zero is accepted, so a day can be opened without a change fund; sangria, by contrast,
    // demands a positive amount.
    if (valor < Currency())
        return terminar(Resultado::ParametroInvalido);
    // The first document of the day opens it; later in the day the same command is a cash supply.
    QStringList l = cabecalho(diaAberto_ ? QStringLiteral("COMPROVANTE NÃO FISCAL - SUPRIMENTO")
                                         : QStringLiteral("COMPROVANTE NÃO FISCAL - ABERTURA DO DIA"));
    l << colunas(QStringLiteral("SUPRIMENTO (") + forma + QLatin1Char(')'), valorRelatorio(valor)) << linhaSep();
    suprimentosDia_ += valor;
    imprimir(l);
    return terminar(Resultado::Ok);
}

// Refused while another document is open. Customer details that are empty or blank are simply not
// printed.
Resultado SimulatedFiscalPrinter::abrirCupom(const QString& cpfCnpj, const QString& nome, const QString& endereco)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    if (dataReducaoHoje_ == devices::agora().date())
        return terminar(Resultado::ComandoNaoExecutado);
    QStringList l = cabecalho(QStringLiteral("CUPOM FISCAL"));
    ++ccf_;
    l << QStringLiteral("CCF:") + zeros(ccf_, 6);
    if (!cpfCnpj.trimmed().isEmpty())
        l << QStringLiteral("CPF/CNPJ consumidor: ") + cpfCnpj.trimmed();
    if (!nome.trimmed().isEmpty())
        l << QStringLiteral("NOME: ") + nome.trimmed();
    if (!endereco.trimmed().isEmpty())
        l << QStringLiteral("ENDEREÇO: ") + endereco.trimmed();
    l << QStringLiteral("ITEM CÓDIGO DESCRIÇÃO QTD UN VL UNIT ST VL ITEM");
    // Item list, payments and adjustment start empty, because the totals are computed from them on
    // demand.
    documento_ = Documento::CupomFiscal;
    etapa_ = EtapaCupom::Itens;
    itens_.clear();
    pagamentos_.clear();
    ajusteValor_ = Currency();
    consumidorCpf_ = cpfCnpj.trimmed();
    consumidorNome_ = nome.trimmed();
    consumidorEndereco_ = endereco.trimmed();
    imprimir(l);
    return terminar(Resultado::Ok);
}

// Checks run in a fixed order that decides the reported error: stage of the coupon, then tax slot,
// then amounts. A price of zero is allowed, a quantity of zero is not.
Resultado SimulatedFiscalPrinter::venderItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                                             qint64 quantidadeMilesimos, Currency preco, const QString& unidade,
                                             Currency desconto, bool descontoPercentual)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::CupomFiscal || etapa_ != EtapaCupom::Itens)
        return terminar(Resultado::ComandoNaoExecutado);
    if (!aliquotas_.contains(aliquota.trimmed().toUpper()))
        return terminar(Resultado::AliquotaNaoProgramada);
    if (quantidadeMilesimos <= 0 || preco < Currency() || desconto < Currency())
        return terminar(Resultado::ParametroInvalido);
    ItemCupom i;
    // Cancelled items are not removed from the list, so the number is the position plus one;
    // cancelarItem uses that to find the item.
    i.numero = int(itens_.size()) + 1;
    i.codigo = codigo.trimmed();
    // A text set by aumentarDescricaoItem replaces the given description, and is cleared at once
    // so that it serves a single item.
    i.descricao = descricaoAumentada_.isEmpty() ? descricao.trimmed() : descricaoAumentada_;
    descricaoAumentada_.clear();
    i.aliquota = aliquota.trimmed().toUpper();
    i.unidade = unidade.trimmed();
    i.quantidadeMilesimos = quantidadeMilesimos;
    // A unit price of three decimals (fuel by the litre) is kept; the vendor call has rounded it to the
    // decimals it was given.
    i.preco = preco.rounded(3);
    // The item's gross value is cut to the cent while it is not above the unit price (a fraction of a
    // unit) and rounded to the cent above it, the counting rule the shop's printers are set to.
    const __int128 exato = __int128(quantidadeMilesimos) * (i.preco.raw() / 10); // in 10^-6
    // Dividing by 10000 gives whole cents, and times 100 makes them raw. A quantity of 0.333 at
    // 2.99 gives 995670, cut to 0.99, which is not above the price and stays. For 1.255 at 3.99
    // the product is 5007450: the cut gives 5.00, above the price, so it is redone with rounding
    // and becomes 5.01.
    Currency bruto = Currency::fromRaw(std::int64_t(exato / 10000) * 100);
    if (bruto > i.preco)
        bruto = Currency::fromRaw(std::int64_t((exato + 5000) / 10000) * 100);
    // A percentage applies to the gross value already brought to cents. A discount equal to the
    // gross is accepted and leaves an item of zero.
    i.desconto = descontoPercentual ? bruto.percent(desconto).rounded(2) : desconto.rounded(2);
    if (i.desconto > bruto)
        return terminar(Resultado::ParametroInvalido);
    i.total = bruto - i.desconto;
    itens_.push_back(i);
    // Grand total and gross sales take the value before discount, and the discount is kept apart.
    // The tax totalisers are not touched until terminarFechamento.
    gt_ += bruto;
    vendaBrutaDia_ += bruto;
    descontosDia_ += i.desconto;
    totalizadoresDia_[QStringLiteral("DESC")] += i.desconto;
    QStringList l;
    l << QStringLiteral("%1 %2 %3").arg(zeros(i.numero, 3), i.codigo, i.descricao);
    // A price with a third decimal is shown with three, so the printed quantity and price explain
    // the item's value.
    l << colunas(QStringLiteral("    %1 %2 X %3 %4")
                     .arg(quantidadeTexto(quantidadeMilesimos), i.unidade,
                          i.preco.rounded(2) == i.preco
                              ? valorRelatorio(i.preco)
                              : i.preco.format(u"#,##0.000", QLatin1Char(','), QLatin1Char('.')),
                          aliquotas_.value(i.aliquota)),
                 valorRelatorio(bruto));
    if (!i.desconto.isZero())
        l << colunas(QStringLiteral("    desconto item %1").arg(zeros(i.numero, 3)),
                     QStringLiteral("-") + valorRelatorio(i.desconto));
    imprimir(l);
    return terminarItem(i);
}

// Keeps a longer text, up to 200 characters, for the next venderItem. A second call before that
// sale replaces the first. It prints nothing, so it works without paper.
Resultado SimulatedFiscalPrinter::aumentarDescricaoItem(const QString& descricao)
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    const QString d = descricao.trimmed();
    if (d.isEmpty() || d.size() > 200)
        return terminar(Resultado::ParametroInvalido);
    if (documento_ != Documento::CupomFiscal || etapa_ != EtapaCupom::Itens)
        return terminar(Resultado::ComandoNaoExecutado);
    descricaoAumentada_ = d;
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::cancelarItem(int numero)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::CupomFiscal || etapa_ != EtapaCupom::Itens)
        return terminar(Resultado::ComandoNaoExecutado);
    // The range test comes first because the index that follows relies on it. An item already
    // cancelled is refused, otherwise its value would enter the cancellations twice.
    if (numero < 1 || numero > int(itens_.size()) || itens_[numero - 1].cancelado)
        return terminar(Resultado::CancelamentoNaoPermitido);
    ItemCupom& i = itens_[numero - 1];
    i.cancelado = true;
    // The cancelled value is net of the item's discount. Gross sales and grand total are not
    // reduced; the cancellation is accounted for separately.
    cancelamentosDia_ += i.total;
    totalizadoresDia_[QStringLiteral("CANC")] += i.total;
    imprimir({colunas(QStringLiteral("cancelado item %1 %2").arg(zeros(numero, 3), i.codigo),
                      QStringLiteral("-") + valorRelatorio(i.total))});
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::descontoUltimoItem(Currency valor, bool percentual)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    // One discount per item: it is refused if the last item is cancelled or already has one. Its
    // total therefore still equals the gross value, and 10% on 25.00 gives 2.50.
    if (documento_ != Documento::CupomFiscal || etapa_ != EtapaCupom::Itens || itens_.empty() ||
        itens_.back().cancelado || !itens_.back().desconto.isZero())
        return terminar(Resultado::ComandoNaoExecutado);
    ItemCupom& i = itens_.back();
    Currency desconto = percentual ? i.total.percent(valor).rounded(2) : valor.rounded(2);
    if (desconto < Currency() || desconto > i.total)
        return terminar(Resultado::ParametroInvalido);
    i.desconto = desconto;
    i.total -= desconto;
    descontosDia_ += desconto;
    totalizadoresDia_[QStringLiteral("DESC")] += desconto;
    imprimir({colunas(QStringLiteral("    desconto item %1").arg(zeros(i.numero, 3)),
                      QStringLiteral("-") + valorRelatorio(desconto))});
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::iniciarFechamento(QChar da, bool percentual, Currency valor)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    QChar tipo = da.toUpper();
    // Requires the item stage, so the adjustment can be applied once per coupon. A zero subtotal
    // is refused, which also ensures that ratear later has weights to divide by.
    if (documento_ != Documento::CupomFiscal || etapa_ != EtapaCupom::Itens || subtotal().isZero())
        return terminar(Resultado::ComandoNaoExecutado);
    if ((tipo != QLatin1Char('D') && tipo != QLatin1Char('A')) || valor < Currency())
        return terminar(Resultado::ParametroInvalido);
    Currency ajuste = percentual ? subtotal().percent(valor).rounded(2) : valor.rounded(2);
    // A discount has to stay below the subtotal, so something is left to pay. On 50.00, a 10%
    // discount leaves 45.00 and a 10% surcharge makes 55.00.
    if (tipo == QLatin1Char('D') && ajuste >= subtotal())
        return terminar(Resultado::ParametroInvalido);
    QStringList l;
    l << colunas(QStringLiteral("SUBTOTAL R$"), valorRelatorio(subtotal()));
    if (tipo == QLatin1Char('D')) {
        ajusteValor_ = -ajuste;
        descontosDia_ += ajuste;
        totalizadoresDia_[QStringLiteral("DESC")] += ajuste;
        if (!ajuste.isZero())
            l << colunas(QStringLiteral("DESCONTO R$"), QStringLiteral("-") + valorRelatorio(ajuste));
    } else {
        // A surcharge was not part of any item, so it enters the grand total and gross sales here.
        // A discount leaves both as they are, since the items were counted at their gross value.
        ajusteValor_ = ajuste;
        acrescimosDia_ += ajuste;
        gt_ += ajuste;
        vendaBrutaDia_ += ajuste;
        if (!ajuste.isZero())
            l << colunas(QStringLiteral("ACRÉSCIMO R$"), QStringLiteral("+") + valorRelatorio(ajuste));
    }
    l << colunas(QStringLiteral("TOTAL R$"), valorRelatorio(totalAPagar()));
    etapa_ = EtapaCupom::Totalizado;
    imprimir(l);
    return terminar(Resultado::Ok);
}

// Needs a totalled coupon and can be repeated to split the payment over several forms. The form is
// matched without regard to case.
Resultado SimulatedFiscalPrinter::efetuarPagamento(const QString& forma, Currency valor)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::CupomFiscal || etapa_ == EtapaCupom::Itens)
        return terminar(Resultado::ComandoNaoExecutado);
    if (!formas_.contains(forma.trimmed(), Qt::CaseInsensitive))
        return terminar(Resultado::FormaNaoProgramada);
    if (valor <= Currency())
        return terminar(Resultado::ParametroInvalido);
    // No more payments once the total is covered, though the last one may exceed it. With 45.00
    // due, 20.00 and then 30.00 are accepted, leaving 5.00 of change, and a third is refused.
    if (totalPago() >= totalAPagar())
        return terminar(Resultado::ComandoNaoExecutado);
    pagamentos_.push_back({forma.trimmed(), valor.rounded(2)});
    etapa_ = EtapaCupom::Pagamento;
    imprimir({colunas(forma.trimmed(), valorRelatorio(valor.rounded(2)))});
    return terminar(Resultado::Ok);
}

// Clears just the open coupon. Day totals and the ultimoCupom fields survive, so whatever is
// needed from items or payments must be read before this call.
void SimulatedFiscalPrinter::encerrarCupom()
{
    documento_ = Documento::Nenhum;
    etapa_ = EtapaCupom::Itens;
    itens_.clear();
    pagamentos_.clear();
    ajusteValor_ = Currency();
    consumidorCpf_.clear();
    consumidorNome_.clear();
    consumidorEndereco_.clear();
}

Resultado SimulatedFiscalPrinter::terminarFechamento(const QString& mensagem)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::CupomFiscal || etapa_ != EtapaCupom::Pagamento || totalPago() < totalAPagar())
        return terminar(Resultado::ComandoNaoExecutado);
    // The coupon's amounts reach the tax totalisers, the discount or surcharge spread over them.
    QMap<QString, Currency> porTotalizador;
    for (const ItemCupom& i : itens_)
        if (!i.cancelado)
            porTotalizador[totalizadorDe(i.aliquota)] += i.total;
    std::vector<Currency> pesos;
    for (auto it = porTotalizador.cbegin(); it != porTotalizador.cend(); ++it)
        pesos.push_back(it.value());
    // The parts follow the map's key order, and k walks along with it below. With 30.00 in "1700",
    // 10.00 in "F1" and a discount of 4.00, the shares are -3.00 and -1.00, so 27.00 and 9.00
    // reach the day's totalisers.
    std::vector<Currency> partes = ratear(ajusteValor_, pesos);
    int k = 0;
    for (auto it = porTotalizador.begin(); it != porTotalizador.end(); ++it, ++k) {
        it.value() += partes[k];
        totalizadoresDia_[it.key()] += it.value();
    }
    QStringList l;
    Currency troco = totalPago() - totalAPagar();
    l << colunas(QStringLiteral("TROCO R$"), valorRelatorio(troco));
    // Line breaks of the three usual kinds are brought to one before splitting. Blank lines are
    // left out of the closing message, but the remaining ones keep their indentation.
    for (const QString& linha : QString(mensagem)
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                    .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                    .split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            l << linha;
    l << linhaSep();
    // Kept for a later cancellation or voucher, and taken before encerrarCupom empties the coupon.
    // The totalisers are stored after the adjustment, so cancelling subtracts exactly what was
    // added.
    ultimoCupomTotal_ = totalAPagar();
    ultimoCupomTotalizadores_ = porTotalizador;
    ultimoCupomFormas_.clear();
    for (const PagamentoCupom& p : pagamentos_)
        ultimoCupomFormas_ << p.forma;
    ultimoCupomCoo_ = coo_;
    registrarCupomMFD();
    encerrarCupom();
    imprimir(l);
    // Holds until the next cabecalho, which means a coupon can be cancelled just while it is the
    // last document issued.
    ultimoCupomCancelavel_ = true;
    vinculadoDisponivel_ = true;
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::cancelarCupom()
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    // An open coupon has not reached the tax totalisers or the detail memory, so counting its
    // total as cancelled is enough. Items cancelled one by one are already outside that total and
    // are not counted twice.
    if (documento_ == Documento::CupomFiscal) {
        Currency total = totalAPagar();
        cancelamentosDia_ += total;
        totalizadoresDia_[QStringLiteral("CANC")] += total;
        encerrarCupom();
        imprimir({colunas(QStringLiteral("CUPOM FISCAL CANCELADO"), valorRelatorio(total)), linhaSep()});
        return terminar(Resultado::Ok);
    }
    if (documento_ != Documento::Nenhum || !ultimoCupomCancelavel_)
        return terminar(Resultado::CancelamentoNaoPermitido);
    // Read before cabecalho takes a new number. It still belongs to the coupon, because a document
    // issued in between would have cleared ultimoCupomCancelavel_.
    int cooCancelado = coo_;
    QStringList l = cabecalho(QStringLiteral("CUPOM FISCAL CANCELADO"));
    l << QStringLiteral("COO do cupom cancelado: ") + zeros(cooCancelado, 6)
      << colunas(QStringLiteral("VALOR CANCELADO R$"), valorRelatorio(ultimoCupomTotal_)) << linhaSep();
    cancelamentosDia_ += ultimoCupomTotal_;
    totalizadoresDia_[QStringLiteral("CANC")] += ultimoCupomTotal_;
    // Takes back what terminarFechamento added per totaliser. A second cancellation cannot follow,
    // since the header above has already cleared the permission.
    for (auto it = ultimoCupomTotalizadores_.cbegin(); it != ultimoCupomTotalizadores_.cend(); ++it)
        totalizadoresDia_[it.key()] -= it.value();
    ultimoCupomTotalizadores_.clear();
    ultimoCupomTotal_ = Currency();
    registrarCancelamentoMFD(cooCancelado);
    imprimir(l);
    return terminar(Resultado::Ok);
}

// --- documents without tax -------------------------------------------------------------------

Resultado SimulatedFiscalPrinter::abrirVinculado(const QString& forma, Currency valor)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    // A linked voucher belongs to a payment of the coupon just ended.
    if (!vinculadoDisponivel_ || !ultimoCupomFormas_.contains(forma.trimmed(), Qt::CaseInsensitive))
        return terminar(Resultado::ComandoNaoExecutado);
    // The voucher names the coupon it belongs to, however many vouchers were printed after it.
    const int cooCupom = ultimoCupomCoo_;
    // The true argument keeps vinculadoDisponivel_ set, so further vouchers for the same coupon
    // can follow. The coupon itself can no longer be cancelled.
    QStringList l = cabecalho(QStringLiteral("COMPROVANTE NÃO FISCAL VINCULADO"), true);
    l << QStringLiteral("COO do cupom fiscal: ") + zeros(cooCupom, 6)
      << colunas(forma.trimmed(), valorRelatorio(valor));
    documento_ = Documento::Vinculado;
    vinculadoForma_ = forma.trimmed();
    vinculadoValor_ = valor;
    imprimir(l);
    return terminar(Resultado::Ok);
}

// One final line break is dropped, as it would print an extra blank line. Blank lines inside the
// text are kept: "a", an empty line and "b" print as three lines.
void SimulatedFiscalPrinter::imprimirTexto(const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    imprimir(t.split(QLatin1Char('\n')));
}

// Can be called repeatedly while the voucher is open; it stays open until fecharNaoFiscal.
Resultado SimulatedFiscalPrinter::usarVinculado(const QString& texto)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Vinculado)
        return terminar(Resultado::ComandoNaoExecutado);
    imprimirTexto(texto);
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::abrirGerencial()
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    if (dataReducaoHoje_ == devices::agora().date())
        return terminar(Resultado::ComandoNaoExecutado);
    imprimir(cabecalho(QStringLiteral("RELATÓRIO GERENCIAL")));
    documento_ = Documento::Gerencial;
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::usarGerencial(const QString& texto)
{
    // Opens the report when no document is open. That call passes comecar on its own and the text
    // passes it again, so a planned paper end advances by two here. A refusal has already been
    // recorded by abrirGerencial and is returned as it is.
    if (documento_ == Documento::Nenhum) {
        Resultado r = abrirGerencial();
        if (r != Resultado::Ok)
            return r;
    }
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Gerencial)
        return terminar(Resultado::ComandoNaoExecutado);
    imprimirTexto(texto);
    return terminar(Resultado::Ok);
}

// The flags say which kinds of document the caller's command may close. Passing false to comecar
// lets a document be closed even when the paper has run out.
Resultado SimulatedFiscalPrinter::fecharNaoFiscal(bool aceitaVinculado, bool aceitaGerencial)
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    if (!((documento_ == Documento::Vinculado && aceitaVinculado) ||
          (documento_ == Documento::Gerencial && aceitaGerencial)))
        return terminar(Resultado::ComandoNaoExecutado);
    documento_ = Documento::Nenhum;
    imprimir({linhaSep()});
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::sangria(Currency valor)
{
    Resultado r = comecar(true);
    if (r != Resultado::Ok)
        return terminar(r);
    if (documento_ != Documento::Nenhum)
        return terminar(Resultado::CupomAberto);
    if (valor <= Currency())
        return terminar(Resultado::ParametroInvalido);
    QStringList l = cabecalho(QStringLiteral("COMPROVANTE NÃO FISCAL"));
    l << colunas(QStringLiteral("SANGRIA"), valorRelatorio(valor)) << linhaSep();
    // Added to the day's withdrawals, apart from sales and tax totalisers.
    sangriasDia_ += valor;
    imprimir(l);
    return terminar(Resultado::Ok);
}

Resultado SimulatedFiscalPrinter::acionarGaveta()
{
    Resultado r = comecar(false);
    if (r != Resultado::Ok)
        return terminar(r);
    ++aberturasGaveta_;
    gavetaAberta_ = true;
    // Restarting the count gives a reopened drawer its full number of readings before it shows as
    // closed.
    leiturasGaveta_ = 0;
    return terminar(Resultado::Ok);
}

// Imitates someone closing the drawer after a while: three readings return true, and the fourth
// closes it and returns false. With manterGavetaAberta_ set the readings are not counted and it
// stays open.
bool SimulatedFiscalPrinter::lerGaveta()
{
    if (gavetaAberta_ && !manterGavetaAberta_ && ++leiturasGaveta_ >= 4)
        gavetaAberta_ = false;
    return gavetaAberta_;
}

// Records the result for statusUltimo but does not save, so polling the printer does not rewrite
// the state file.
Resultado SimulatedFiscalPrinter::consulta()
{
    Resultado r = comecar(false);
    ultimo_ = r;
    return r;
}

} // namespace devices
