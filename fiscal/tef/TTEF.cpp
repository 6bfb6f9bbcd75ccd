/*
 * Exchanges text files with a TEF manager. An operation method builds a list of numbered fields,
 * enviar writes it locally and copies it to the network's request path, aguardarStatus polls for
 * the status file that acknowledges it, and TemResposta with LeCampos picks up the response. A
 * request appears whole and does not replace one still waiting, so enviar can fail. Rede selects
 * the paths, contador_ numbers the requests, and the fields read by LeCampos are sent back by
 * Confirmacao and NaoConfirmacao, so the same object must read and confirm.
 */
#include "fiscal/tef/TTEF.h"

#include "core/Relogio.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fiscal::tef {

namespace {

// A function-local static is built at its first use, so the hook can be installed whatever the
// order in which other statics are built; iniciadorAtual works the same way.
std::function<void()>& turnoDepoisDaPausa()
{
    static std::function<void()> f;
    return f;
}

IniciadorPrograma& iniciadorAtual()
{
    static IniciadorPrograma f;
    return f;
}

// A seven-character name and a three-character separator put the value at position 10, as in
// 003-000 = 1234. LeCampos cuts response lines at the same place.
QString linhaTef(const char* campo, const QString& valor)
{
    return QString::fromLatin1(campo) + QStringLiteral(" = ") + valor;
}

// Renames without replacing: the target appears whole or not at all, and a file already there stays.
bool renomearSemSobrescrever(const QString& de, const QString& para)
{
    const QByteArray a = QFile::encodeName(de), b = QFile::encodeName(para);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Goes on to the hard link only when the flag is not supported; an existing target, like other
    // errors, ends here.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails on an existing name in the same way.
    if (::link(a.constData(), b.constData()) != 0)
        return false;
    ::unlink(a.constData());
    return true;
}

// Blanks around the number are accepted, but an empty value throws just as text does, so a caller
// that allows an empty field must test for it first, as LeCampos does for 001.
int inteiroTef(const QString& campo, const QString& valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        throw ErroRespostaTef(campo, valor);
    return n;
}

} // namespace

// The number is the array index, so the rows must stay in the order 0 to 5. Numbers outside that
// range give the dedicated client, which is how -1 reaches it. An empty programa or janela marks
// an entry with nothing to start or show.
const RedeTef& rede(int numero)
{
    static const RedeTef redes[] = {
        {0, QStringLiteral("c:\\tef_dial\\req\\IntPos.001"), QStringLiteral("c:\\tef_dial\\resp\\IntPos.Sts"),
         QStringLiteral("c:\\tef_dial\\resp\\IntPos.001"), QStringLiteral("c:\\tef_dial\\tef_dial.exe"),
         QStringLiteral("tef_dial"), QStringLiteral("c:\\backtef.001")},
        {1, QStringLiteral("c:\\tef_disc\\req\\IntPos.001"), QStringLiteral("c:\\tef_disc\\resp\\IntPos.Sts"),
         QStringLiteral("c:\\tef_disc\\resp\\IntPos.001"), QStringLiteral("c:\\tef_disc\\tef_disc.exe"),
         QStringLiteral("tef_disc"), QStringLiteral("c:\\backtef.101")},
        {2, QStringLiteral("c:\\webpos\\req\\IntPos.001"), QStringLiteral("c:\\webpos\\resp\\IntPos.Sts"),
         QStringLiteral("c:\\webpos\\resp\\IntPos.001"), QString(), QString(), QStringLiteral("c:\\backtef.102")},
        {3, QStringLiteral("c:\\HiperTEF\\req\\IntPos.001"), QStringLiteral("c:\\HiperTEF\\resp\\IntPos.Sts"),
         QStringLiteral("c:\\HiperTEF\\resp\\IntPos.001"), QStringLiteral("c:\\HiperTEF\\HiperTef.exe"),
         QStringLiteral("Hipertef"), QStringLiteral("c:\\backtef.003")},
        {4, QStringLiteral("c:\\CardTech\\req\\IntPos.001"), QStringLiteral("c:\\CardTech\\resp\\IntPos.Sts"),
         QStringLiteral("c:\\CardTech\\resp\\IntPos.001"), QStringLiteral("c:\\CardTech\\SAC.EXE"), QString(),
         QStringLiteral("c:\\backtef.004")},
        {5, QStringLiteral("c:\\TCS\\TX\\INTTCS.001"), QStringLiteral("c:\\TCS\\RX\\INTTCS.001"),
         QStringLiteral("c:\\TCS\\RX\\INTTCS.001"), QStringLiteral("c:\\TCS\\tcs_sim.exe"), QString(),
         QStringLiteral("c:\\backtef.105")},
    };
    static const RedeTef dedicado{-1,
                                  QStringLiteral("C:\\Client\\req\\IntPos.001"),
                                  QStringLiteral("C:\\Client\\resp\\IntPos.Sts"),
                                  QStringLiteral("C:\\Client\\resp\\IntPos.001"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("c:\\backtef.001")};
    if (numero < 0 || numero > 5)
        return dedicado;
    return redes[numero];
}

QString requisicaoLocal()
{
    return QStringLiteral("c:\\IntPos.001");
}

// The raw value is in ten-thousandths, so dividing by 100 leaves centavos: 12.34 is raw 123400 and
// gives 1234. Amounts below one real are padded to three digits: 0.05 gives 005 and 0.50 gives
// 050.
QString formatoValor(Currency valor)
{
    const qint64 centavos = valor.rounded(2).raw() / 100;
    const QString s = QString::number(centavos);
    return centavos < 100 ? QStringLiteral("0") + s.rightJustified(2, QLatin1Char('0')) : s;
}

// Gives thousandths, at least four digits, rounded half away from zero by adding 5 before the
// division truncates: 1.5 is raw 15000 and gives 1500; 0.0256 is raw 256, becomes 261 and gives
// 0026.
QString formatoQuantidade(Currency quantidade)
{
    const qint64 milesimos = (quantidade.raw() + (quantidade.raw() >= 0 ? 5 : -5)) / 10;
    return QString::number(milesimos).rightJustified(4, QLatin1Char('0'));
}

// The pauses of the exchange go through here, so the function set by aoEsperar runs after each of
// them, on the caller's thread. If that function calls esperar, it enters itself again.
void esperar(int ms)
{
    relogio::esperar(ms);
    if (turnoDepoisDaPausa())
        turnoDepoisDaPausa()();
}

// Replaces the earlier function; an empty one switches the hook off.
void aoEsperar(std::function<void()> turno)
{
    turnoDepoisDaPausa() = std::move(turno);
}

void instalarIniciador(IniciadorPrograma iniciar)
{
    iniciadorAtual() = std::move(iniciar);
}

// An installed starter replaces the whole lookup. Otherwise the command comes from tolv.ini, and
// splitCommand honours quotes, so its first element is the executable and the rest are arguments.
// True means that the process was started, not that the manager answers yet.
bool iniciarPrograma(const QString& programa, int rede)
{
    if (iniciadorAtual())
        return iniciadorAtual()(programa, rede);
    const QString linha =
        ini::read(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini")), QStringLiteral("TEF"), programa);
    QStringList argumentos = QProcess::splitCommand(linha);
    QString executavel;
    if (argumentos.isEmpty()) {
        // With no command configured, the companion program is started and learns from its
        // arguments which network to serve.
        executavel = paths::companheiro(QStringLiteral("tolv-tef-manager"));
        argumentos = {QStringLiteral("--rede"), QString::number(rede)};
    } else {
        executavel = argumentos.takeFirst();
    }
    // Detached, so the manager keeps running after this program ends.
    return QProcess::startDetached(executavel, argumentos, paths::home());
}

QStringList& janelasMostradas()
{
    static QStringList l;
    return l;
}

// what() holds the field and its raw value, texto the sentence for the operator. As this is also a
// runtime_error, a handler that must tell it from an unreadable file has to name this type first.
ErroRespostaTef::ErroRespostaTef(const QString& campo, const QString& valor)
    : std::runtime_error(("TEF: " + campo + " = " + valor).toStdString()),
      texto(QStringLiteral("Resposta do TEF inválida: campo %1 = \"%2\"").arg(campo, valor.trimmed()))
{
}

// False covers a missing source, a target already there and a failed copy alike. The copy is made
// beside the target under a temporary name, so the last rename stays in one directory and a reader
// polling for the target does not see half a file.
bool copiarSemSobrescrever(const QString& origem, const QString& destino)
{
    if (!QFile::exists(origem) || QFile::exists(destino))
        return false;
    QDir().mkpath(QFileInfo(destino).absolutePath());
    const QString temporario = destino + QStringLiteral(".tolv-tmp");
    // QFile::copy refuses an existing target, so a temporary left by an interrupted copy would
    // block later ones.
    QFile::remove(temporario);
    if (!QFile::copy(origem, temporario))
        return false;
    // The target may have appeared since the test at the top; the rename then fails and the
    // existing file is kept.
    if (!renomearSemSobrescrever(temporario, destino)) {
        QFile::remove(temporario);
        return false;
    }
    return true;
}

// Numbering starts at a random value from 0 to 9999, so successive runs seldom begin with the same
// number.
TTEF::TTEF() : contador_(int(QRandomGenerator::global()->bounded(10000))) {}

const RedeTef& TTEF::redeAtual() const
{
    return rede(Rede);
}

// Network 3 keeps one number for the life of the object. Network 2 sends CNF and NCN under the
// number of the request before them. With the others they take a new one: after a CRT numbered
// 120, the CNF is 121.
bool TTEF::incrementa(const char* operacao) const
{
    if (Rede == 3)
        return false;
    const bool confirmacao = qstrcmp(operacao, "CNF") == 0 || qstrcmp(operacao, "NCN") == 0;
    return !(confirmacao && Rede == 2);
}

// False means that the request was not placed, for instance because an earlier one still waits;
// the local file is rewritten in either case. The identification must be the second entry of
// `campos`, since linhaId_ is taken from there.
bool TTEF::enviar(const QStringList& campos)
{
    const QString local = paths::map(requisicaoLocal());
    QDir().mkpath(QFileInfo(local).absolutePath());
    textfiles::writeLines(local, campos);
    linhaId_ = campos.value(1);
    return copiarSemSobrescrever(local, paths::resolve(redeAtual().requisicao));
}

bool TTEF::aguardarStatus()
{
    const RedeTef& r = redeAtual();
    // One poll a second, eight at most. The status file is deleted once seen, or it would
    // acknowledge the next request too.
    for (int i = 0; i < 8; ++i) {
        esperar(1000);
        const QString status = paths::resolve(r.status);
        if (QFile::exists(status)) {
            // Network 5 answers in its response file: it stays to be read.
            if (r.status != r.resposta)
                QFile::remove(status);
            return true;
        }
    }
    // The unanswered request is withdrawn, so a manager started later does not act on it and the
    // next enviar finds the path free.
    QFile::remove(paths::resolve(r.requisicao));
    return false;
}

// Network 5 counts as present without being asked. For the others ATV must be acknowledged; with
// AutoGP 1 a first failure starts the program and tries once more, so a silent manager costs about
// 17 seconds of pauses (8 + 1 + 8).
bool TTEF::CheckGerenciador()
{
    if (Rede == 5)
        return true;
    if (incrementa("ATV"))
        ++contador_;
    const QStringList campos{linhaTef("000-000", QStringLiteral("ATV")),
                             linhaTef("001-000", QString::number(contador_)), linhaTef("999-999", QStringLiteral("0"))};
    enviar(campos);
    bool ok = aguardarStatus();
    if (!ok && AutoGP == 1) {
        if (Rede != 2 && OnMensagem)
            OnMensagem();
        if (!redeAtual().programa.isEmpty())
            iniciarPrograma(redeAtual().programa, Rede);
        enviar(campos);
        esperar(1000);
        // Places the request again if the first copy has been taken meanwhile; while that one
        // still waits, it is left alone.
        enviar(campos);
        ok = aguardarStatus();
    }
    return ok;
}

// True means only that the manager acknowledged the request; the result comes later through
// TemResposta and LeCampos. Tipo 1 sends CHQ, other values CRT. Networks 2, 4 and 5 get further
// fields, which must go before the closing 999-999.
bool TTEF::TEF(int tipo, const QString& produto, Currency quantidade, Currency valor)
{
    if (incrementa("CRT"))
        ++contador_;
    const QString op = tipo == 1 ? QStringLiteral("CHQ") : QStringLiteral("CRT");
    QStringList c{linhaTef("000-000", op), linhaTef("001-000", QString::number(contador_)),
                  linhaTef("003-000", formatoValor(valor))};
    if (Rede == 2)
        c << linhaTef("004-000", QStringLiteral("0"));
    if (Rede == 4)
        c << linhaTef("997-000", produto) << linhaTef("998-000", formatoQuantidade(quantidade));
    if (Rede == 5) {
        c << linhaTef("500-000", op) << linhaTef("501-000", QString::number(contador_))
          << linhaTef("502-000", QStringLiteral("123")) << linhaTef("503-000", QStringLiteral("001"))
          << linhaTef("504-000", QStringLiteral("002")) << linhaTef("505-000", QStringLiteral("001"))
          << linhaTef("506-000", QStringLiteral("2")) << linhaTef("507-000", formatoQuantidade(quantidade))
          << linhaTef("509-000", produto) << linhaTef("509-001", QStringLiteral("Gasolina Comum"))
          << linhaTef("510-000", QStringLiteral("998")) << linhaTef("518-000", QStringLiteral("01"));
    }
    c << linhaTef("999-999", QStringLiteral("0"));
    if (!enviar(c))
        return false;
    return aguardarStatus();
}

// Network 5 gets the operation and its number in fields 500 and 501 in place of 000 and 001. The
// number stays second in both lists, as enviar needs.
bool TTEF::Adm()
{
    if (incrementa("ADM"))
        ++contador_;
    QStringList c;
    if (Rede == 5)
        c << linhaTef("500-000", QStringLiteral("ADM")) << linhaTef("501-000", QString::number(contador_));
    else
        c << linhaTef("000-000", QStringLiteral("ADM")) << linhaTef("001-000", QString::number(contador_));
    c << linhaTef("999-999", QStringLiteral("0"));
    if (!enviar(c))
        return false;
    return aguardarStatus();
}

// The empty values matter later: a field absent from the next response keeps them, and
// NaoConfirmacao leaves out an empty NSU. MAT_CUPOM and seq_identificacao are reset by LeCampos
// instead.
void TTEF::limparCampos()
{
    Moeda_Tef.clear();
    Administradora.clear();
    Tipo_Operacao.clear();
    Tipo_Parcelamento.clear();
    NSU_Cancelado.clear();
    Valor_Tef = Currency();
    Qtd_Par_Tef = 0;
    Mensagem_Tef.clear();
    Linhas_Tef = 0;
    Cod_Finalizacao.clear();
    Rede_Tef.clear();
    NSU_Tef.clear();
    Status_Tef.clear();
}

// Clears the fields of the last response whatever it returns, so it belongs before LeCampos. The
// pause paces callers that loop on it.
bool TTEF::TemResposta()
{
    esperar(400);
    limparCampos();
    return QFile::exists(paths::resolve(redeAtual().resposta));
}

// The second line of the response, matching the position from which enviar takes linhaId_ in a
// request; empty when the file has fewer lines.
QString TTEF::linhaIdentificacaoResposta() const
{
    return textfiles::readLines(paths::resolve(redeAtual().resposta)).value(1);
}

QString TTEF::LeArq(const QString& arquivo)
{
    return textfiles::readLines(paths::resolve(arquivo)).value(0);
}

// Parses by position: the first three characters choose the field, the first seven name it in
// errors, and up to 60 characters from position 10 are the value. Unknown fields are skipped; a
// repeated one overwrites the earlier value, except 029, whose lines add up. When a value does not
// convert, the fields before it are already stored, and desfazerResposta relies on that.
QString TTEF::LeCampos()
{
    limparCampos();
    seq_identificacao = 0;
    MAT_CUPOM.clear();
    bool ok = false;
    const QStringList linhas = textfiles::readLines(paths::resolve(redeAtual().resposta), &ok);
    // A plain runtime_error, so that an unreadable file is not taken for a response that was
    // partly read.
    if (!ok)
        throw std::runtime_error("TEF: resposta ilegível");
    for (const QString& linha : linhas) {
        const QString campo = linha.left(3);
        const QString v = linha.mid(10, 60);
        const QString nome = linha.left(7);
        if (campo == QLatin1String("000")) {
            Tipo_Operacao = v;
        } else if (campo == QLatin1String("001")) {
            if (!v.trimmed().isEmpty())
                seq_identificacao = inteiroTef(nome, v);
        } else if (campo == QLatin1String("003")) {
            if (v.trimmed().isEmpty()) {
                Valor_Tef = Currency();
            } else if (dedicado_) {
                // The dedicated client's amount is read as a decimal number, the networks' as
                // whole centavos: 1234 becomes raw 123400, which is 12.34.
                const std::optional<Currency> c = Currency::parse(v.trimmed());
                if (!c)
                    throw ErroRespostaTef(nome, v);
                Valor_Tef = *c;
            } else {
                bool numero = false;
                const qint64 centavos = v.trimmed().toLongLong(&numero);
                if (!numero)
                    throw ErroRespostaTef(nome, v);
                Valor_Tef = Currency::fromRaw(centavos * 100);
            }
        } else if (campo == QLatin1String("004")) {
            Moeda_Tef = v;
        } else if (campo == QLatin1String("009")) {
            Status_Tef = v;
            // Turns network 2's 00 into 0, the value that administrar compares with before it
            // prints.
            if (!dedicado_ && Rede == 2 && v == QLatin1String("00"))
                Status_Tef = QStringLiteral("0");
        } else if (campo == QLatin1String("010")) {
            Rede_Tef = v;
            if (!dedicado_ && Rede == 2)
                Rede_Tef.remove(QLatin1Char(' '));
        } else if (campo == QLatin1String("011")) {
            Tipo_Transacao = v;
        } else if (campo == QLatin1String("012")) {
            NSU_Tef = v;
        } else if (campo == QLatin1String("017")) {
            Tipo_Parcelamento = v;
        } else if (campo == QLatin1String("018")) {
            Qtd_Par_Tef = inteiroTef(nome, v);
        } else if (campo == QLatin1String("022") || campo == QLatin1String("024")) {
            QDateTime d;
            // Eight zeros in 022 give the present moment; in 024 they are not a valid date and
            // throw.
            if (campo == QLatin1String("022") && v == QLatin1String("00000000")) {
                d = relogio::agora();
            } else {
                const QDate data = QDate::fromString(v.trimmed(), QStringLiteral("ddMMyyyy"));
                if (!data.isValid())
                    throw ErroRespostaTef(nome, v);
                d = QDateTime(data, QTime(0, 0));
            }
            (campo == QLatin1String("022") ? Data_Transacao : Data_Cheque_Pre) = d;
        } else if (campo == QLatin1String("025")) {
            NSU_Cancelado = v;
        } else if (campo == QLatin1String("027")) {
            Cod_Finalizacao = v;
        } else if (campo == QLatin1String("028")) {
            Linhas_Tef = inteiroTef(nome, v);
        } else if (campo == QLatin1String("029")) {
            // Receipt text normally stands in quotes, which are cut off: "ABC" becomes ABC. An
            // empty pair becomes one blank, so the line is kept as a blank line of the receipt,
            // and unquoted text is taken whole.
            if (v.startsWith(QLatin1String("\"\"")))
                MAT_CUPOM << QStringLiteral(" ");
            else if (v.startsWith(QLatin1Char('"')))
                MAT_CUPOM << v.mid(1, v.size() - 2);
            else
                MAT_CUPOM << v;
        } else if (campo == QLatin1String("030")) {
            Mensagem_Tef = v;
        } else if (campo == QLatin1String("040")) {
            Administradora = v;
        }
    }
    return Status_Tef;
}

// Sends back the network, NSU and finalisation code of the last LeCampos, so that must have run on
// this object. The status is awaited for networks 0, 3 and 4; the others return at once.
bool TTEF::Confirmacao()
{
    if (incrementa("CNF"))
        ++contador_;
    QStringList c{linhaTef("000-000", QStringLiteral("CNF")), linhaTef("001-000", QString::number(contador_)),
                  linhaTef("010-000", Rede_Tef)};
    if (Rede == 2 || Rede == 3)
        c << linhaTef("012-000", NSU_Tef);
    c << linhaTef("027-000", Cod_Finalizacao) << linhaTef("999-999", QStringLiteral("0"));
    enviar(c);
    if (Rede == 0 || Rede == 3 || Rede == 4)
        return aguardarStatus();
    return true;
}

// Fields 012 and 027 are sent only when filled, since a response that stopped converting early may
// have left them empty.
bool TTEF::NaoConfirmacao()
{
    if (incrementa("NCN"))
        ++contador_;
    QStringList c{linhaTef("000-000", QStringLiteral("NCN")), linhaTef("001-000", QString::number(contador_)),
                  linhaTef("010-000", Rede_Tef)};
    if (!NSU_Tef.isEmpty())
        c << linhaTef("012-000", NSU_Tef);
    if (!Cod_Finalizacao.isEmpty())
        c << linhaTef("027-000", Cod_Finalizacao);
    c << linhaTef("999-999", QStringLiteral("0"));
    enviar(c);
    if (Rede == 0 || Rede == 3 || Rede == 4)
        return aguardarStatus();
    return true;
}

// The NSU goes out as twelve digits: 123 becomes 000000000123. The amount, date and time must be
// set on the object beforehand. The request is placed for networks 2 to 5 only, and its status is
// not awaited here.
void TTEF::CancelaCartao()
{
    if (incrementa("CNC"))
        ++contador_;
    const QStringList c{
        linhaTef("000-000", QStringLiteral("CNC")),
        linhaTef("001-000", QString::number(contador_)),
        linhaTef("003-000", formatoValor(Valor_Tef)),
        linhaTef("010-000", QStringLiteral("REDE3")),
        linhaTef("012-000", QString::number(NSU_Tef.trimmed().toLongLong()).rightJustified(12, QLatin1Char('0'))),
        linhaTef("022-000", Data_Transacao.toString(QStringLiteral("ddMMyyyy"))),
        linhaTef("023-000", Hora_Transacao.toString(QStringLiteral("HHmmss"))),
        linhaTef("999-999", QStringLiteral("0"))};
    if (Rede >= 2 && Rede <= 5)
        enviar(c);
}

// The status file goes last, after a further second, so that one arriving in that time is removed
// too; left behind, it would acknowledge the next request. The call takes at least 1.5 seconds.
void TTEF::ApagaResposta()
{
    esperar(500);
    QFile::remove(paths::resolve(redeAtual().resposta));
    esperar(1000);
    QFile::remove(paths::resolve(redeAtual().status));
}

// Adds an entry to janelasMostradas, such as "tef_dial 1" for network 0, and touches no window
// itself. Networks other than 0, 1 and 3 are ignored.
void TTEF::Mostra(int mostrar)
{
    if (!redeAtual().janela.isEmpty() && (Rede == 0 || Rede == 1 || Rede == 3))
        janelasMostradas() << redeAtual().janela + QLatin1Char(' ') + QString::number(mostrar);
}

// Compares exactly with field 011, which LeCampos does not trim; a code outside the table gives an
// empty text.
QString TTEF::Des_Cod_Transacao() const
{
    static const std::pair<const char*, const char*> t[] = {
        {"00", "Administrativas - Outras"},
        {"01", "Administrativa - Fechamento"},
        {"10", "Cartão de Crédito a Vista"},
        {"11", "Cartão de Crédito Parcelado pelo Estabelecimento"},
        {"12", "Cartão de Crédito Parcelado pela Administradora"},
        {"13", "Pré-Autorização com Cartão de Crédito"},
        {"20", "Cartão de Débito a Vista"},
        {"21", "Cartão de Débito Pré-Datado"},
        {"22", "Cartão de Débito Parcelada"},
        {"23", "Cartão de Débito a Vista Forcada"},
        {"24", "Cartão de Débito Pré-Datado Forçada"},
        {"25", "Cartão de Débito Pré-Datado sem Garantia"},
        {"30", "Outros Cartões"},
        {"40", "CDC"},
        {"41", "Consulta CDC"},
        {"50", "Convênio"},
        {"60", "Voucher"},
        {"70", "Consulta Cheque"},
        {"71", "Garantia de Cheque"},
        {"99", "Outras"},
    };
    for (const auto& [codigo, texto] : t) {
        if (Tipo_Transacao == QLatin1String(codigo))
            return QString::fromUtf8(texto);
    }
    return QString();
}

// The dedicated client ---------------------------------------------------------------------------

T_TefDedicado::T_TefDedicado()
{
    // Replaces the random start of the base constructor, so the first request is number 1.
    contador_ = 0;
    // Makes LeCampos read the amount as a decimal and skip the conversions meant for network 2.
    dedicado_ = true;
}

// Rede plays no part here: the paths are those of entry -1 whatever it holds.
const RedeTef& T_TefDedicado::redeAtual() const
{
    return rede(-1);
}

// The same ATV, under the same number, is sent up to twice. The second copy can be placed because
// aguardarStatus withdrew the first when its time ran out. No program is started, and AutoGP is
// not consulted.
bool T_TefDedicado::CheckGerenciador()
{
    ++contador_;
    const QStringList campos{linhaTef("000-000", QStringLiteral("ATV")),
                             linhaTef("001-000", QString::number(contador_)), linhaTef("999-999", QStringLiteral("0"))};
    enviar(campos);
    if (aguardarStatus())
        return true;
    enviar(campos);
    esperar(1000);
    return aguardarStatus();
}

// Product and quantity are accepted to match the base signature but not sent.
bool T_TefDedicado::TEF(int tipo, const QString&, Currency, Currency valor)
{
    ++contador_;
    const QStringList c{linhaTef("000-000", tipo == 1 ? QStringLiteral("CHQ") : QStringLiteral("CRT")),
                        linhaTef("001-000", QString::number(contador_)), linhaTef("003-000", formatoValor(valor)),
                        linhaTef("999-999", QStringLiteral("0"))};
    if (!enviar(c))
        return false;
    return aguardarStatus();
}

// Adds no parsing of its own; dedicado_ makes the difference inside the base method.
QString T_TefDedicado::LeCampos()
{
    return TTEF::LeCampos();
}

// Takes a new number and waits for the status without condition, whereas the base class decides
// both by network. Field 012 is also sent every time.
bool T_TefDedicado::Confirmacao()
{
    ++contador_;
    enviar({linhaTef("000-000", QStringLiteral("CNF")), linhaTef("001-000", QString::number(contador_)),
            linhaTef("010-000", Rede_Tef), linhaTef("012-000", NSU_Tef), linhaTef("027-000", Cod_Finalizacao),
            linhaTef("999-999", QStringLiteral("0"))});
    return aguardarStatus();
}

// Here 027 is sent even when empty, unlike in the base class; the NSU alone is optional.
bool T_TefDedicado::NaoConfirmacao()
{
    ++contador_;
    QStringList c{linhaTef("000-000", QStringLiteral("NCN")), linhaTef("001-000", QString::number(contador_)),
                  linhaTef("010-000", Rede_Tef)};
    if (!NSU_Tef.isEmpty())
        c << linhaTef("012-000", NSU_Tef);
    c << linhaTef("027-000", Cod_Finalizacao) << linhaTef("999-999", QStringLiteral("0"));
    enviar(c);
    return aguardarStatus();
}

} // namespace fiscal::tef
