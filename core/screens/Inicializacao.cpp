/*
 * Takes a workstation from program start to the point where the login or the reprint terminal can
 * open, and tells the caller through a ResultadoInicio which road to take. executar runs its steps
 * in a fixed order: the connection settings are loaded, the schema update and the connection test
 * use them on the connection of T_dmx, and the other data modules follow. Once the splash exists,
 * each early exit closes it before returning. The steps that tests replace are std::function
 * members filled by the constructor, and the database chosen in step 5 is kept in members that the
 * default update step reads later.
 */
#include "core/screens/Inicializacao.h"

#include "core/screens/AtualizarBanco.h"
#include "core/ConnectionFile.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "core/Servidor.h"
#include "core/screens/T_frmConexao.h"
#include "core/Versao.h"
#include "platform/files/Paths.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "schema/Schema.h"
#include "platform/db/Like.h"
#include "platform/db/Reivindicacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <errmsg.h>
#include <mysqld_error.h>

namespace {

// True for client errors that mean the server gave no answer, as opposed to a server that answered
// with a refusal. The schema update stays silent for these codes alone.
bool servidorInalcancavel(unsigned code)
{
    return code == CR_CONNECTION_ERROR || code == CR_CONN_HOST_ERROR || code == CR_UNKNOWN_HOST ||
           code == CR_SERVER_LOST || code == CR_SERVER_GONE_ERROR;
}

void mensagemErro(const QString& texto)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char('E'), {mbOk});
}

struct ModuloInicial {
    const char* classe;
    const char* status;
};

// The order of the rows is the creation order of step 13. T_dmx and T_dm are absent because steps
// 5 and 11 create them earlier; each status text gets the database name appended when shown.
constexpr ModuloInicial OutrosModulos[] = {
    {"T_dm2", "Iniciando _dm2...aguarde..."},    {"T_dm3", "Iniciando _dm3... aguarde..."},
    {"T_dm4", "Iniciando _dm4... aguarde..."},   {"T_dm5", "Iniciando _dm5... aguarde..."},
    {"T_dm6", "Iniciando _dm6... aguarde... "},  {"T_dm7", "Iniciando _dm7... aguarde..."},
    {"T_dm8", "Iniciando _dm8... aguarde..."},   {"T_dm9", "Iniciando _dm9... aguarde..."},
    {"T_dm10", "Iniciando _dm10... aguarde..."}, {"T_dm11", "Iniciando _dm11... aguarde..."},
    {"T_dm12", "Iniciando _dm12... aguarde..."}, {"T_dm13", "Iniciando _dm13... aguarde..."},
    {"T_dm14", "Iniciando _dm14... aguarde..."}, {"T_dm15", "Iniciando _dm15... aguarde..."},
    {"T_dmp", "Iniciando _dmp... aguarde..."},   {"T_dmNFe", "Iniciando _dmNFe aguarde..."},
};

} // namespace

void atualizarEsquemaNoInicio()
{
    Connection& dmx = _dmx().ConnecDmx;
    try {
        dmx.open();
    } catch (const DbError& e) {
        // A plain return counts as success in the retry loop of executar, so an unreachable server
        // uses one try and ends as ServidorInativo in step 8, not as FalhaAtualizacao.
        if (servidorInalcancavel(e.code()))
            return; // the connection test reports it
        if (e.code() != ER_BAD_DB_ERROR)
            throw;
        // The database does not exist yet: create it on a connection to the server alone.
        Connection servidor(QStringLiteral("ConnecDmxCriacao"));
        // The settings keep host and user but lose the database name; with it, this connection
        // would fail with the same ER_BAD_DB_ERROR.
        ConnectionSettings s = settingsFromGlobals();
        s.database.clear();
        servidor.setSettings(s);
        // Only a name that fills the whole field can have been cut. If "lojacent" filled it and
        // the server held "lojacentro", the query would return "lojacentro" and the exception
        // would stop the start before a second database named "lojacent" is created. The exact
        // name is excluded, and of several matches the first in name order is reported.
        if (glb_banco.size() >= connectionfile::larguraBanco) {
            const QVariant inteiro = servidor.scalar(
                QStringLiteral("select schema_name from information_schema.schemata where schema_name like :p"
                               " and schema_name <> :n order by schema_name limit 1"),
                {{QStringLiteral("p"), db::prefixoLike(glb_banco)}, {QStringLiteral("n"), glb_banco}});
            if (inteiro.isValid() && !inteiro.isNull())
                throw NomeBancoCortado(connectionfile::msgBancoCortado(glb_banco, inteiro.toString()));
        }
        schema::createDatabase(servidor, glb_banco);
        return;
    }
    // Reached only when the database exists and the connection opened; notices are logged after
    // the update returns, so a failed update that throws logs nothing here.
    const schema::Atualizacao a = schema::atualizar(dmx, settingsFromGlobals());
    registrarNoLogInicio(a.avisos);
}

void lerPrazosReivindicacao()
{
    const QString ini = QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini");
    db::PrazosReivindicacao p;
    // toInt gives 0 for empty or non-numeric text, so 0 is what definirPrazosReivindicacao
    // receives when the file holds no usable number.
    p.espera = LerIni(ini, QStringLiteral("Banco"), QStringLiteral("EsperaReivindicacao")).trimmed().toInt();
    p.abandono = LerIni(ini, QStringLiteral("Banco"), QStringLiteral("AbandonoReivindicacao")).trimmed().toInt();
    db::definirPrazosReivindicacao(p);
}

void registrarNoLogInicio(const QStringList& linhas)
{
    if (linhas.isEmpty())
        return;
    QFile log(paths::resolve(QStringLiteral("inicio.log")));
    // A log that cannot be opened is passed over, so that logging trouble does not stop the start.
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    // Read once before the loop: the lines of one call share the same time.
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    for (const QString& l : linhas)
        log.write((agora + QStringLiteral(" ") + l + QStringLiteral("\n")).toUtf8());
}

Inicializacao::Inicializacao()
{
    // Detached because the tool must outlive this program, whose start ends with SemConfiguracao
    // right after.
    iniciarFerramentaConexao = [] {
        QProcess::startDetached(paths::companheiro(QStringLiteral("tolv-conexao")), {}, paths::home());
    };
    // Captures this, not copies, so the values picked in step 5 are seen when step 7 calls it. An
    // exception from either call makes executar repeat both, schema update first.
    atualizarBanco = [this] {
        atualizarEsquemaNoInicio();
        AtualizarBanco(QStringLiteral("modistru"), usuarioEscolhido, hostEscolhido, senhaEscolhida, bancoEscolhido,
                       portaInicio, multiconexao, chavemaster);
    };
    // glb_versao has to be set before a report is printed, as molduraDaSessao puts it in the
    // footer.
    criarMain = [] {
        glb_versao = VersaoExecutavel();
        setSeparadorDecimal(QLatin1Char('.'));
    };
    mostrarEscolha = [](T_frmConexao& f) { return f.showModal(); };
}

Inicializacao::~Inicializacao() = default;

QString Inicializacao::msgSegundaCopia()
{
    return QStringLiteral(
        "ATENÇÃO !!\r\rJá existe uma cópia do programa  sendo executada neste terminal.\r\rVerifique !!");
}

QString Inicializacao::msgSemConfiguracao()
{
    return QStringLiteral("Arquivo de configuração não existe!\rRefaça a conexão com o servidor.");
}

QString Inicializacao::msgErroDmx()
{
    return QStringLiteral(
        "Erro no módulo _dmx...\rProvável erro na atualização dos scripts SQL ou na conexão com o servidor.");
}

QString Inicializacao::msgServidorUmBanco()
{
    return QStringLiteral("Servidor não está ativo, verifique a rede, inicie o serviço mysql no servidor !\r\nO "
                          "programa será fechado.");
}

QString Inicializacao::msgServidorVariosBancos()
{
    return QStringLiteral(
        "Servidor não responde, inicie o serviço mysql ou verifique a rede!\r\nO programa será fechado.");
}

// The text is recorded even when there is no splash, so statusMostrados holds the full sequence.
void Inicializacao::status(const QString& texto)
{
    statusMostrados << texto;
    if (splash_)
        splash_->status(texto);
}

void Inicializacao::avancar()
{
    if (splash_)
        splash_->avancar();
    else
        ++avancosSemSplash_;
}

// Saves the step count before destroying the splash, because avancos() reads avancosSemSplash_
// from then on: a splash closed at 5 steps still reports 5. Calling it again with no splash does
// nothing.
void Inicializacao::fecharSplash()
{
    if (splash_) {
        avancosSemSplash_ = splash_->avancos();
        splash_->hide();
        splash_.reset();
    }
}

ResultadoInicio Inicializacao::executar()
{
    // 1. Short date format of the screens.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // 2. One copy per workstation.
    if (!instancia_.adquirir(esperaInstancia)) {
        // No splash exists yet, so this exit has nothing to close.
        mensagemErro(msgSegundaCopia());
        return ResultadoInicio::SegundaCopia;
    }

    // 3. Splash.
    splash_ = std::make_unique<T_frmSplash>();
    splash_->show();
    splash_->repaint();
    // executar blocks until it is done, so pending paint events are handled here for the splash to
    // appear.
    QCoreApplication::processEvents();

    // 4. Connection file.
    if (!QFileInfo(paths::resolve(QStringLiteral("ip.cnf"))).isFile()) {
        mensagemErro(msgSemConfiguracao());
        if (iniciarFerramentaConexao)
            iniciarFerramentaConexao();
        fecharSplash();
        return ResultadoInicio::SemConfiguracao;
    }

    // 5. One database or the chooser of several.
    auto linhas = connectionfile::lerIpCnf();
    // The file exists but could not be read: same message and result as a missing one, but the
    // setup tool is not started.
    if (!linhas) {
        mensagemErro(msgSemConfiguracao());
        fecharSplash();
        return ResultadoInicio::SemConfiguracao;
    }
    // An empty code on the last line means a single database; a non-empty one opens the chooser.
    codigoBanco = connectionfile::codigoUltimaLinha(*linhas);
    if (codigoBanco.isEmpty()) {
        multiconexao = false;
        chavemaster.clear();
        createDataModule(QStringLiteral("T_dmx"));
        LerConfiguracaoConexao({}, {}, {}, {}, {}, false);
    } else {
        multiconexao = true;
        T_frmConexao escolha;
        mostrarEscolha(escolha);
        createDataModule(QStringLiteral("T_dmx"));
        // Null means that no database was chosen, which ends the start without an error message.
        const T_frmConexao::Entrada* e = escolha.escolhida();
        if (!e) {
            fecharSplash();
            return ResultadoInicio::Sair;
        }
        // Copied into members because the dialog is destroyed at the end of this block, while step
        // 7 and the login values of step 15 still need them.
        hostEscolhido = e->host;
        senhaEscolhida = e->senha;
        usuarioEscolhido = e->usuario;
        bancoEscolhido = e->banco;
        chavemaster = e->chavemaster;
        LerConfiguracaoConexao(usuarioEscolhido, senhaEscolhida, bancoEscolhido, hostEscolhido, portaInicio, true);
    }

    // 6. The client library is initialised by the first connection.

    // 7. Schema update, repeated once when it fails; the start gives up only when the last try failed.
    status(QStringLiteral("Iniciando _dmx...aguarde...") + glb_banco);
    avancar();
    bool atualizado = false;
    // Set before the first try, so the update already runs with the configured claim bounds.
    lerPrazosReivindicacao();
    // Two tries at most. If the first throws and the second returns, atualizado is true and the
    // start goes on; if both throw, it ends below with FalhaAtualizacao. The function must be set,
    // since calling an empty std::function throws and would count as a failed try.
    for (int tentativa = 0; tentativa < 2 && !atualizado; ++tentativa) {
        try {
            atualizarBanco();
            atualizado = true;
        } catch (const NomeBancoCortado& e) {
            // Caught ahead of the general handler: trying again cannot lengthen a cut name, and
            // the operator needs this specific text instead of msgErroDmx.
            mensagemErro(e.mensagem);
            _dmx().ConnecDmx.close();
            fecharSplash();
            return ResultadoInicio::FalhaAtualizacao;
        } catch (...) {
        }
    }
    if (!atualizado) {
        mensagemErro(msgErroDmx());
        _dmx().ConnecDmx.close();
        fecharSplash();
        return ResultadoInicio::FalhaAtualizacao;
    }
    // Closed so that step 8 makes a new connection instead of relying on one left open by the
    // update.
    _dmx().ConnecDmx.close();

    // 8. Connection test; the connection of T_dmx stays open when it answers.
    try {
        _dmx().ConnecDmx.open();
    } catch (const DbError&) {
        // The text depends on the road taken in step 5, but the result is ServidorInativo on both.
        mensagemErro(multiconexao ? msgServidorVariosBancos() : msgServidorUmBanco());
        _dmx().ConnecDmx.close();
        fecharSplash();
        return ResultadoInicio::ServidorInativo;
    }

    // 9. About box (built with the about screen; only its step is shown here).
    status(QStringLiteral("Iniciando sobre..."));
    avancar();

    // 10. The hidden main window sets the formats and the version text.
    status(QStringLiteral("Iniciando main..."));
    if (criarMain)
        criarMain();
    avancar();

    // 11. Main data module; when it cannot be created the backup of the connection file is restored.
    try {
        status(QStringLiteral("Iniciando _dm...aguarde...") + glb_banco);
        createDataModule(QStringLiteral("T_dm"));
        avancar();
        // Creation is what this step checks; the connection is not kept open during the rest of
        // the start.
        _dm().ConnecDm.close();
    } catch (...) {
        const QString bkk = paths::resolve(QStringLiteral("ip.bkk"));
        const QString cnf = paths::resolve(QStringLiteral("ip.cnf"));
        if (QFile::exists(bkk)) {
            // QFile::copy does not overwrite an existing file, so the current one has to go first.
            // This happens only when a backup exists; without one ip.cnf stays as it is.
            QFile::remove(cnf);
            QFile::copy(bkk, cnf);
        }
    }

    // 12. Server version (ignored when it cannot be read).
    try {
        status(QStringLiteral("Verificando a versão do banco de dados..") + glb_banco);
        // If this throws, the label and the wait below are skipped too and versaoMysql keeps its
        // earlier value.
        versaoMysql = VersaoServidor();
        if (splash_)
            splash_->lblVersaoMysql->setText(QStringLiteral("versão do banco de dados : ") + versaoMysql);
        relogio::esperar(1500);
    } catch (...) {
    }

    // 13. The other data modules, each with its connection closed.
    for (const ModuloInicial& m : OutrosModulos) {
        status(QString::fromUtf8(m.status) + glb_banco);
        DataModule* dm = createDataModule(QLatin1String(m.classe));
        avancar();
        if (dm)
            dm->connection().close();
        // T_dm14 has a second connection, connectZK, which the general close above does not cover.
        if (QLatin1String(m.classe) == QLatin1String("T_dm14"))
            _dm14().connectZK.close();
    }

    // 14.
    if (splash_)
        splash_->ProgressBar1->hide();
    status(QStringLiteral("Interface carregada com sucesso !"));
    relogio::esperar(1500);

    // 15. For the login.
    _dm().glb_chavemaster = chavemaster;
    _dm().glb_multiconexao = multiconexao;

    // 16-17.
    fecharSplash();
    QCoreApplication::setApplicationName(QStringLiteral("TOLV.net"));

    // 18. Reprint terminal or login.
    if (connectionfile::terminalPOS())
        return ResultadoInicio::TerminalPOS;
    return ResultadoInicio::Login;
}
