// The simulated pump controller: state in a JSON file, a line of log per call.
#include "devices/ControladorSimulado.h"

#include "devices/Tempo.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

namespace bombas {

namespace {

// Litres and prices kept as integers of thousandths (the controller's resolution); amounts in cents.
qint64 mil(Currency c)
{
    // Rounding to three places first leaves a zero as the last raw digit, so the division by 10
    // drops nothing: 2.599 is raw 25990 and becomes 2599.
    return c.rounded(3).raw() / 10;
}
Currency deMil(qint64 m)
{
    // The inverse of mil(): 2599 thousandths become raw 25990, which is 2.599. The two must keep
    // the same factor or stored litres and prices change scale.
    return Currency::fromRaw(m * 10);
}
QString fmt3(qint64 m)
{
    return deMil(m).format(u"0.000");
}

// Gives the text saved under "falha". The call methods compare the stored text with these same
// literals, so a changed spelling here must be changed there too. Nenhuma gives an empty name,
// which matches none of those tests and so lets calls run normally.
QString nomeFalha(Falha f)
{
    switch (f) {
    case Falha::SemResposta:
        return QStringLiteral("semresposta");
    case Falha::Erro:
        return QStringLiteral("erro");
    case Falha::CanalDesconhecido:
        return QStringLiteral("canal");
    case Falha::Nenhuma:
        break;
    }
    return QString();
}

} // namespace

// Spaces around the name and letter case are ignored, so " Simulado " is accepted. For another
// name the result is null, which the caller has to test before using the controller.
std::unique_ptr<Controlador> criarControlador(const QString& nome)
{
    if (nome.trimmed().compare(QLatin1String("simulado"), Qt::CaseInsensitive) == 0)
        return std::make_unique<ControladorSimulado>();
    return nullptr;
}

ControladorSimulado::ControladorSimulado() = default;

QString ControladorSimulado::arquivoEstado()
{
    return paths::home() + QStringLiteral("/bombas/estado.json");
}

QString ControladorSimulado::arquivoLog()
{
    return paths::home() + QStringLiteral("/bombas/chamadas.log");
}

// A file that cannot be opened gives an empty object, and so does text that is not valid JSON,
// because the null document it parses to has an empty object. A first run therefore starts with no
// nozzles, no queue and no fault, and the readers rely on the JSON defaults (0, false, empty text)
// for absent fields.
QJsonObject ControladorSimulado::ler()
{
    QFile f(arquivoEstado());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void ControladorSimulado::gravar(const QJsonObject& e)
{
    // Opening a file for writing does not create its folder, so the folder is made before the
    // save.
    QDir().mkpath(paths::home() + QStringLiteral("/bombas"));
    // QSaveFile writes to a temporary file that replaces the real one at commit(). The other
    // program sharing this state then reads either the old contents or the new ones, not a
    // half-written file.
    QSaveFile f(arquivoEstado());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(e).toJson());
        f.commit();
    }
}

// Adds one line made of the time, the call, " -> " and the result. Append mode keeps the earlier
// lines and creates the file when it does not exist.
void ControladorSimulado::log(const QString& chamada, const QString& resultado)
{
    QDir().mkpath(paths::home() + QStringLiteral("/bombas"));
    QFile f(arquivoLog());
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((devices::agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + chamada +
                 QStringLiteral(" -> ") + resultado + QLatin1Char('\n'))
                    .toUtf8());
}

void ControladorSimulado::zerar()
{
    // With the file gone, the next ler() returns an empty object, which is the starting state:
    // nozzles, totals, queue, record numbering, clock text and fault all go together.
    QFile::remove(arquivoEstado());
    QFile::remove(arquivoLog());
}

void ControladorSimulado::definirFalha(Falha f, Error erro)
{
    // Starts from the stored state so that nozzles and queue survive. The fault stays in the file
    // until it is set again or the state is emptied; calls do not use it up. The error code is
    // saved with whichever fault is given, but it is read back just for "erro".
    QJsonObject e = ler();
    e[QStringLiteral("falha")] = nomeFalha(f);
    e[QStringLiteral("erro")] = int(erro);
    gravar(e);
}

// Leaves a log line and nothing else. No state records that the port is open, so the other calls
// work the same before this one and after FechaSerial().
void ControladorSimulado::InicializaSerial(quint8 porta)
{
    log(QStringLiteral("InicializaSerial(porta=%1)").arg(porta), QStringLiteral("ok"));
}

void ControladorSimulado::FechaSerial()
{
    log(QStringLiteral("FechaSerial()"), QStringLiteral("ok"));
}

bool ControladorSimulado::Comunica()
{
    // Only the no-answer fault breaks the link. With "erro" or "canal" set the controller still
    // answers here, and the failure shows up in the commands.
    const bool ok = ler().value(QStringLiteral("falha")).toString() != QLatin1String("semresposta");
    log(QStringLiteral("Comunica()"), ok ? QStringLiteral("true") : QStringLiteral("false"));
    return ok;
}

// Takes the oldest finished fuelling off the queue. Reading is destructive: a record handed over
// here is not given again, so the caller must keep it.
void ControladorSimulado::LeAbastecimento(RegistroAbastecimento& r)
{
    // Resets the caller's record before the early returns, so that no field of a previous fuelling
    // is left in it when there is no answer or the queue is empty.
    r = RegistroAbastecimento();
    QJsonObject e = ler();
    if (e.value(QStringLiteral("falha")).toString() == QLatin1String("semresposta")) {
        log(QStringLiteral("LeAbastecimento()"), QStringLiteral("sem resposta"));
        return;
    }
    QJsonArray fila = e.value(QStringLiteral("fila")).toArray();
    if (fila.isEmpty()) {
        log(QStringLiteral("LeAbastecimento()"), QStringLiteral("nenhum"));
        return;
    }
    const QJsonObject a = fila.first().toObject();
    fila.removeFirst();
    // The array read from the object is a copy, so the shortened queue has to be put back before
    // saving, or the same record would come out at the next call.
    e[QStringLiteral("fila")] = fila;
    gravar(e);
    r.value = true;
    r.canal = a.value(QStringLiteral("canal")).toString();
    r.registro = a.value(QStringLiteral("registro")).toInt();
    r.data = a.value(QStringLiteral("data")).toString();
    r.hora = a.value(QStringLiteral("hora")).toString();
    r.tempo = a.value(QStringLiteral("tempo")).toString();
    // The queue holds cents while the raw currency value has four decimals, hence the factor 100:
    // 4999 cents become raw 499900, which is 49.99. Litres, price and totaliser are in thousandths
    // and go through deMil() instead.
    r.totaldinheiro = Currency::fromRaw(qint64(a.value(QStringLiteral("centavos")).toDouble()) * 100);
    r.totallitros = deMil(qint64(a.value(QStringLiteral("litros")).toDouble()));
    r.pu = deMil(qint64(a.value(QStringLiteral("preco")).toDouble()));
    r.encerrante = deMil(qint64(a.value(QStringLiteral("encerrante")).toDouble()));
    r.stfull = QStringLiteral(" ");
    r.integridade = true;
    r.checksum = true;
    log(QStringLiteral("LeAbastecimento()"),
        QStringLiteral("registro=%1 canal=%2 data=%3 hora=%4 valor=%5 litros=%6 preco=%7 encerrante=%8")
            .arg(r.registro)
            .arg(r.canal, r.data, r.hora, r.totaldinheiro.format(u"0.00"), r.totallitros.format(u"0.000"),
                 r.pu.format(u"0.000"), r.encerrante.format(u"0.000")));
}

// Builds the status table from the stored nozzles. Each nozzle's state is worked out at the time
// of the call from its mode and flags; the state itself is not stored.
void ControladorSimulado::LeStatus(StatusBicos& s)
{
    // A position without a nozzle reports state 1, which the monitor does not draw.
    s = StatusBicos();
    s.bytes.fill(1);
    const QJsonObject e = ler();
    const QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    QStringList partes;
    for (auto it = bicos.begin(); it != bicos.end(); ++it) {
        const QJsonObject b = it.value().toObject();
        // A nozzle stored without an index reads as 0 and is skipped by the range test below,
        // which also keeps the write into the table within positions 1 to 44.
        const int i = b.value(QStringLiteral("indice")).toInt();
        if (i < 1 || i > 44)
            continue;
        // The order of the tests matters. Lost communication wins over the rest, then a lifted
        // nozzle waits if its mode is "B" and fuels otherwise, and a nozzle at rest is blocked in
        // mode "B". What remains, modes "L" and "A" at rest, shows as free.
        int estado = Livre;
        const QString modo = b.value(QStringLiteral("modo")).toString();
        const bool levantado = b.value(QStringLiteral("levantado")).toBool();
        if (b.value(QStringLiteral("semcomunicacao")).toBool())
            estado = SemComunicacao;
        else if (levantado && modo == QLatin1String("B"))
            estado = AguardandoLiberacao;
        else if (levantado)
            estado = Abastecendo;
        else if (modo == QLatin1String("B"))
            estado = Bloqueado;
        // Indexes count from 1 and the table from 0, so nozzle 1 goes to byte 0 and nozzle 44 to
        // byte 43.
        s.bytes[std::size_t(i - 1)] = quint8(estado);
        partes << QStringLiteral("%1=%2").arg(i).arg(estado);
    }
    log(QStringLiteral("LeStatus()"), partes.join(QLatin1Char(' ')));
}

// Common path of the three mode commands: decides the answer from the fault and the channel,
// stores the new mode on success, and logs the call in both cases. Just the mode changes, so
// releasing a nozzle that is already lifted turns its status from waiting to fuelling.
Error ControladorSimulado::comando(const QString& nome, const QString& canal, QChar modo)
{
    QJsonObject e = ler();
    Error r = Error::None;
    const QString falha = e.value(QStringLiteral("falha")).toString();
    QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    // The requested fault is tested before the channel, so a timeout is reported even for a
    // channel that does not exist. With "erro" the stored code is the answer; if that code is
    // Error::None, the command goes on and runs.
    if (falha == QLatin1String("semresposta"))
        r = Error::ErroTimeout;
    else if (falha == QLatin1String("erro"))
        r = Error(e.value(QStringLiteral("erro")).toInt());
    else if (falha == QLatin1String("canal") || !bicos.contains(canal))
        r = Error::ErroCodBico;
    if (r == Error::None) {
        // JSON objects are copied when read. The changed nozzle must go back into the nozzle table
        // and the table into the state before saving, or the change is lost.
        QJsonObject b = bicos.value(canal).toObject();
        b[QStringLiteral("modo")] = QString(modo);
        bicos[canal] = b;
        e[QStringLiteral("bicos")] = bicos;
        gravar(e);
    }
    log(QStringLiteral("%1(canal=%2)").arg(nome, canal), textoErro(r));
    return r;
}

Error ControladorSimulado::AutorizaAbast(const QString& canal)
{
    // Mode 'A' lasts for one fuelling: desligar() turns it back to 'B' once litres have been
    // recorded.
    return comando(QStringLiteral("AutorizaAbast"), canal, QLatin1Char('A'));
}

Error ControladorSimulado::AutoLibera(const QString& canal)
{
    // Mode 'L' is left alone by desligar(), so the nozzle stays free for fuelling after fuelling
    // until another command changes it.
    return comando(QStringLiteral("AutoLibera"), canal, QLatin1Char('L'));
}

Error ControladorSimulado::BloqueiaBico(const QString& canal)
{
    // Blocking a lifted nozzle stops further litres, since abastecerLitros() refuses mode 'B', but
    // what was already dispensed is still recorded at hang-up.
    return comando(QStringLiteral("BloqueiaBico"), canal, QLatin1Char('B'));
}

// Answers in the same order as comando(): fault, then unknown channel, then its own arguments. The
// decimals are limited to 0 to 3 because prices are stored in thousandths.
Error ControladorSimulado::AlteraPreco(const QString& canal, Currency preco, int decimais)
{
    QJsonObject e = ler();
    Error r = Error::None;
    const QString falha = e.value(QStringLiteral("falha")).toString();
    QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    if (falha == QLatin1String("semresposta"))
        r = Error::ErroTimeout;
    else if (falha == QLatin1String("erro"))
        r = Error(e.value(QStringLiteral("erro")).toInt());
    else if (falha == QLatin1String("canal") || !bicos.contains(canal))
        r = Error::ErroCodBico;
    else if (decimais < 0 || decimais > 3 || preco <= Currency())
        r = Error::ErroCaracterModo;
    if (r == Error::None) {
        QJsonObject b = bicos.value(canal).toObject();
        // The price is rounded to the requested decimals before it is stored: 5.799 with 2
        // decimals becomes 5.80 and is saved as 5800.
        b[QStringLiteral("preco")] = double(mil(preco.rounded(decimais)));
        bicos[canal] = b;
        e[QStringLiteral("bicos")] = bicos;
        gravar(e);
    }
    log(QStringLiteral("AlteraPreco(canal=%1, preco=%2, decimais=%3)").arg(canal, preco.format(u"0.000")).arg(decimais),
        textoErro(r));
    return r;
}

// Returns the price in thousandths, not in currency units: 5.799 comes back as 5799. A result of
// -1 means no answer or an unknown channel; the "erro" fault does not affect this reading.
double ControladorSimulado::LePPL(const QString& canal)
{
    const QJsonObject e = ler();
    const QString falha = e.value(QStringLiteral("falha")).toString();
    const QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    double v = -1;
    if (falha != QLatin1String("semresposta") && falha != QLatin1String("canal") && bicos.contains(canal))
        v = bicos.value(canal).toObject().value(QStringLiteral("preco")).toDouble();
    log(QStringLiteral("LePPL(canal=%1)").arg(canal), QString::number(v, 'f', 0));
    return v;
}

// Mode 'L' reads the litre total, kept in thousandths, and '$' the money total, kept in cents. An
// unknown channel yields an empty object and so a total of zero, and another mode leaves the
// answer as it was reset.
void ControladorSimulado::ConsultaEncerrante(RespostaEncerrante& r, QChar modo, const QString& canal)
{
    r = RespostaEncerrante();
    const QJsonObject e = ler();
    const QString falha = e.value(QStringLiteral("falha")).toString();
    const QJsonObject b = e.value(QStringLiteral("bicos")).toObject().value(canal).toObject();
    if (falha != QLatin1String("semresposta") && falha != QLatin1String("canal")) {
        if (modo == QLatin1Char('L'))
            r.encerrante = deMil(qint64(b.value(QStringLiteral("encerrante")).toDouble()));
        else if (modo == QLatin1Char('$'))
            r.encerrante = Currency::fromRaw(qint64(b.value(QStringLiteral("encerrantevalor")).toDouble()) * 100);
    }
    log(QStringLiteral("ConsultaEncerrante(modo=%1, canal=%2)").arg(modo).arg(canal), r.encerrante.format(u"0.000"));
}

bool ControladorSimulado::SetClock(const QString& texto)
{
    QJsonObject e = ler();
    bool ok = e.value(QStringLiteral("falha")).toString() != QLatin1String("semresposta");
    // "AUTO" skips the format check. Other text must be six digits read as day, hour and minute:
    // "311459" is day 31 at 14:59, while "320000" fails on the day and "012460" on the hour.
    if (ok && texto != QLatin1String("AUTO")) {
        static const QRegularExpression seis(QStringLiteral("^\\d{6}$"));
        ok = seis.match(texto).hasMatch();
        if (ok) {
            const int dia = texto.left(2).toInt(), hora = texto.mid(2, 2).toInt(), minuto = texto.mid(4, 2).toInt();
            ok = dia >= 1 && dia <= 31 && hora <= 23 && minuto <= 59;
        }
    }
    if (ok) {
        // The text is kept as given for relogio() to return. The time used for the log and the
        // fuellings comes from devices::agora() and is not changed here.
        e[QStringLiteral("relogio")] = texto;
        gravar(e);
    }
    log(QStringLiteral("SetClock(%1)").arg(texto), ok ? QStringLiteral("true") : QStringLiteral("false"));
    return ok;
}

// Creates a nozzle or changes an existing one. A refusal returns before the state is read, and
// sets erro_; success does not clear erro_, so its text has meaning only right after a false
// result.
bool ControladorSimulado::definirBico(const QString& canal, int indice, Currency preco, QChar modo)
{
    if (canal.size() != 2 || indice < 1 || indice > 44 || preco <= Currency()) {
        erro_ = QStringLiteral("canal de 2 caracteres, índice de 1 a 44 e preço acima de zero");
        return false;
    }
    QJsonObject e = ler();
    QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    // Starting from the stored nozzle keeps its totals, its lifted flag and the litres under way
    // when a known channel is defined again.
    QJsonObject b = bicos.value(canal).toObject();
    b[QStringLiteral("indice")] = indice;
    b[QStringLiteral("preco")] = double(mil(preco));
    b[QStringLiteral("modo")] = QString(modo);
    bicos[canal] = b;
    e[QStringLiteral("bicos")] = bicos;
    gravar(e);
    return true;
}

// Lifting is accepted in any mode; with mode "B" the nozzle then waits for release. It sets the
// litre count to zero and notes the start time from which desligar() works out the duration, so
// lifting an already lifted nozzle starts the count over.
bool ControladorSimulado::levantar(const QString& canal)
{
    QJsonObject e = ler();
    QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    if (!bicos.contains(canal)) {
        erro_ = QStringLiteral("bico desconhecido");
        return false;
    }
    QJsonObject b = bicos.value(canal).toObject();
    b[QStringLiteral("levantado")] = true;
    b[QStringLiteral("litrosatual")] = 0;
    b[QStringLiteral("inicio")] = devices::agora().toString(Qt::ISODate);
    bicos[canal] = b;
    e[QStringLiteral("bicos")] = bicos;
    gravar(e);
    return true;
}

bool ControladorSimulado::abastecerLitros(const QString& canal, Currency litros)
{
    QJsonObject e = ler();
    QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    QJsonObject b = bicos.value(canal).toObject();
    // An unknown channel gives an empty object, which reads as not lifted, so this test refuses it
    // as well.
    if (!b.value(QStringLiteral("levantado")).toBool()) {
        erro_ = QStringLiteral("o bico não está levantado");
        return false;
    }
    if (b.value(QStringLiteral("modo")).toString() == QLatin1String("B")) {
        erro_ = QStringLiteral("o bico aguarda liberação");
        return false;
    }
    if (litros <= Currency()) {
        erro_ = QStringLiteral("litros acima de zero");
        return false;
    }
    // Litres add up until hang-up: 10.000 and then 2.500 leave 12500 thousandths in the current
    // fuelling.
    b[QStringLiteral("litrosatual")] = b.value(QStringLiteral("litrosatual")).toDouble() + double(mil(litros));
    bicos[canal] = b;
    e[QStringLiteral("bicos")] = bicos;
    gravar(e);
    return true;
}

// Turns the amount into litres and leaves the rest to abastecerLitros(), which reads the state
// again and checks that the nozzle is lifted and released. An absent channel has price 0 and is
// refused here, which also prevents a division by zero.
bool ControladorSimulado::abastecerValor(const QString& canal, Currency valor)
{
    const qint64 preco = qint64(ler().value(QStringLiteral("bicos")).toObject().value(canal).toObject().value(
        QStringLiteral("preco")).toDouble());
    if (preco <= 0) {
        erro_ = QStringLiteral("bico desconhecido");
        return false;
    }
    // The litres that amount buys at the nozzle's price, to the thousandth.
    const qint64 litros = (mil(valor) * 1000 + preco / 2) / preco;
    // Adding half the price before dividing rounds to the nearest thousandth. For 50.00 at 5.799
    // that is (50000 * 1000 + 2899) / 5799 = 8622, or 8.622 litres. An amount of zero gives zero
    // litres, which the call below refuses.
    return abastecerLitros(canal, deMil(litros));
}

// Closes the fuelling: updates the nozzle's totals, queues a record for LeAbastecimento() and
// saves it all in one write, so totals and queue stay in step.
bool ControladorSimulado::desligar(const QString& canal)
{
    QJsonObject e = ler();
    QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    QJsonObject b = bicos.value(canal).toObject();
    if (!b.value(QStringLiteral("levantado")).toBool()) {
        erro_ = QStringLiteral("o bico não está levantado");
        return false;
    }
    const qint64 litros = qint64(b.value(QStringLiteral("litrosatual")).toDouble());
    b[QStringLiteral("levantado")] = false;
    b[QStringLiteral("litrosatual")] = 0;
    // Hanging up with nothing dispensed makes no record, uses no number and leaves an 'A'
    // authorisation standing for the next lift.
    if (litros > 0) {
        // The price is the one stored at hang-up. Thousandths times thousandths are millionths, so
        // dividing by 10000 gives cents: 8622 * 5799 = 49998978, cut to 4999, or 49.99.
        const qint64 preco = qint64(b.value(QStringLiteral("preco")).toDouble());
        // The pump's amount: litres x price cut to the cent.
        const qint64 centavos = litros * preco / 10000;
        const qint64 enc = qint64(b.value(QStringLiteral("encerrante")).toDouble()) + litros;
        b[QStringLiteral("encerrante")] = double(enc);
        b[QStringLiteral("encerrantevalor")] = b.value(QStringLiteral("encerrantevalor")).toDouble() + double(centavos);
        const QDateTime agora = devices::agora();
        const QDateTime inicio = QDateTime::fromString(b.value(QStringLiteral("inicio")).toString(), Qt::ISODate);
        // If the clock went back since the lift, the difference is negative and is taken as 0; a
        // missing or unreadable start time also gives 0.
        const qint64 s = inicio.isValid() ? std::max<qint64>(0, inicio.secsTo(agora)) : 0;
        // "proximo" holds the last number used, so an empty state gives the first fuelling number
        // 1.
        const int registro = e.value(QStringLiteral("proximo")).toInt() + 1;
        e[QStringLiteral("proximo")] = registro;
        QJsonObject a;
        a[QStringLiteral("registro")] = registro;
        a[QStringLiteral("canal")] = canal;
        a[QStringLiteral("data")] = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
        a[QStringLiteral("hora")] = agora.time().toString(QStringLiteral("HH:mm:ss"));
        // Whole days are dropped to fit a time of day: 90061 seconds become 01:01:01.
        a[QStringLiteral("tempo")] = QTime(0, 0).addSecs(int(s % 86400)).toString(QStringLiteral("HH:mm:ss"));
        a[QStringLiteral("centavos")] = double(centavos);
        a[QStringLiteral("litros")] = double(litros);
        a[QStringLiteral("preco")] = double(preco);
        a[QStringLiteral("encerrante")] = double(enc);
        QJsonArray fila = e.value(QStringLiteral("fila")).toArray();
        // New records go to the end and LeAbastecimento() takes from the front, so fuellings are
        // read in the order they were finished.
        fila.append(a);
        e[QStringLiteral("fila")] = fila;
        // An authorisation covers one fuelling.
        if (b.value(QStringLiteral("modo")).toString() == QLatin1String("A"))
            b[QStringLiteral("modo")] = QStringLiteral("B");
    }
    bicos[canal] = b;
    e[QStringLiteral("bicos")] = bicos;
    gravar(e);
    return true;
}

// Sets a flag that LeStatus() alone looks at. Commands for the channel are still accepted, and the
// nozzle's mode and litres are kept for when the link returns.
bool ControladorSimulado::semComunicacao(const QString& canal, bool perdida)
{
    QJsonObject e = ler();
    QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    if (!bicos.contains(canal)) {
        erro_ = QStringLiteral("bico desconhecido");
        return false;
    }
    QJsonObject b = bicos.value(canal).toObject();
    b[QStringLiteral("semcomunicacao")] = perdida;
    bicos[canal] = b;
    e[QStringLiteral("bicos")] = bicos;
    gravar(e);
    return true;
}

int ControladorSimulado::fila()
{
    // Counts the waiting records without taking one off the queue.
    return int(ler().value(QStringLiteral("fila")).toArray().size());
}

QString ControladorSimulado::relogio()
{
    return ler().value(QStringLiteral("relogio")).toString();
}

// Lists the nozzles, then the queue length and the fault. It reads the state once, so the lines
// belong to the same moment, and changes nothing.
QString ControladorSimulado::descrever()
{
    const QJsonObject e = ler();
    QStringList l;
    const QJsonObject bicos = e.value(QStringLiteral("bicos")).toObject();
    for (auto it = bicos.begin(); it != bicos.end(); ++it) {
        const QJsonObject b = it.value().toObject();
        l << QStringLiteral("bico %1: indice %2 preco %3 modo %4%5 encerrante %6")
                 .arg(it.key())
                 .arg(b.value(QStringLiteral("indice")).toInt())
                 .arg(fmt3(qint64(b.value(QStringLiteral("preco")).toDouble())), b.value(QStringLiteral("modo")).toString(),
                      b.value(QStringLiteral("levantado")).toBool()
                          ? QStringLiteral(" levantado (%1 L)").arg(fmt3(qint64(b.value(QStringLiteral("litrosatual")).toDouble())))
                          : QString(),
                      fmt3(qint64(b.value(QStringLiteral("encerrante")).toDouble())));
    }
    l << QStringLiteral("fila: %1 abastecimento(s)").arg(e.value(QStringLiteral("fila")).toArray().size());
    const QString falha = e.value(QStringLiteral("falha")).toString();
    l << QStringLiteral("falha: %1").arg(falha.isEmpty() ? QStringLiteral("nenhuma") : falha);
    return l.join(QLatin1Char('\n'));
}

} // namespace bombas
