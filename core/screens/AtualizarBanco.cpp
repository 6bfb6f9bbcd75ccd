/*
 * Brings the database up to date at start-up by running script lines and stored statements over
 * the data module's connection, with a small window showing progress. The date of the newest
 * versao row decides both whether the script runs and which modistru rows are selected. Failed
 * statements are collected in the result instead of stopping the run; if there are any, it ends
 * before the versao record, the point-of-sale script and the deletion of modistru.sql. The whole
 * run happens in the calling thread, so the window repaints only when events are processed
 * explicitly.
 */
#include "core/screens/AtualizarBanco.h"

#include "core/ConnectionFile.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "core/Versao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWidget>

namespace {

// Progress window that also logs its texts: each one shown is appended to the caller's result,
// which must outlive the window.
class JanelaAtualizacao : public QWidget {
public:
    explicit JanelaAtualizacao(ResultadoAtualizacao& r) : QWidget(nullptr, Qt::Tool), r_(r)
    {
        setObjectName(QStringLiteral("ProcessandoAtualizacao"));
        setWindowTitle(QStringLiteral("Processando atualização"));
        setFixedSize(450, 200);
        label = new QLabel(this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setGeometry(20, 30, 420, 65);
        label->setWordWrap(true);
        gauge = new QProgressBar(this);
        gauge->setGeometry(20, 100, 200, 20);
        gauge->setMinimum(0);
        gauge->hide();
        texto(QStringLiteral("Aguarde, analisando atualizações ... "));
    }
    void texto(const QString& t)
    {
        // The log keeps the text as given, with \r\n; only the label's copy is converted to \n.
        r_.etiquetas << t;
        QString shown = t;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        label->setText(shown);
        // The caller does not return to the event loop between statements, so without this the new
        // text would not be painted.
        QCoreApplication::processEvents();
    }
    QLabel* label;
    QProgressBar* gauge;

private:
    ResultadoAtualizacao& r_;
};

} // namespace

// Feeds the script to the client's standard input and blocks until it ends; true only for a normal
// exit with code 0. The client's output is discarded, so the result is the only sign of a failure.
bool executarScriptPDV(const QString& arquivoScript)
{
    const QString script = paths::resolve(arquivoScript);
    if (!QFileInfo(script).isFile())
        return false;
    // The client is looked up in the PATH, first as mariadb and then under the older name mysql.
    QString cliente = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (cliente.isEmpty())
        cliente = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (cliente.isEmpty())
        return false;
    // The object deletes its file when destroyed, so it has to live until the client has finished.
    QTemporaryFile opcoes; // created readable by its owner only
    if (!opcoes.open())
        return false;
    QString pw = glb_senha;
    // Backslashes are doubled first; in the other order, those added before the quotes would be
    // doubled too. a"b\c becomes a\"b\\c.
    pw.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    opcoes.write(QStringLiteral("[client]\npassword=\"%1\"\n").arg(pw).toUtf8());
    // The client reads the file through its name, so the password must have left the buffer before
    // it starts.
    opcoes.flush();
    const ConnectionSettings s = settingsFromGlobals();
    // The client accepts --defaults-extra-file only as its first option, so it must stay ahead of
    // the others.
    QStringList args{QStringLiteral("--defaults-extra-file=") + opcoes.fileName(), QStringLiteral("--user=") + s.user};
    if (!s.unixSocket.isEmpty())
        args << QStringLiteral("--socket=") + s.unixSocket;
    else
        args << QStringLiteral("--host=") + s.host << QStringLiteral("--port=") + QString::number(s.port);
    args << s.database;
    QProcess p;
    // Relative paths inside the script are resolved against the program folder.
    p.setWorkingDirectory(paths::home());
    p.setStandardInputFile(script);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(cliente, args);
    if (!p.waitForStarted(-1))
        return false;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

namespace atualizacao_detail {
// The script's contents and the failures' texts, as a digest: the same failures of the same script.
QByteArray assinaturaFalhas(const QString& arquivo, const QStringList& falhas)
{
    // Both parts go into one SHA-256, so a change in either the script or the failure texts,
    // including their order, gives a different digest. A script that cannot be opened adds
    // nothing, leaving just the failures.
    QCryptographicHash h(QCryptographicHash::Sha256);
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        h.addData(f.readAll());
    h.addData(falhas.join(QLatin1Char('\n')).toUtf8());
    return h.result().toHex();
}
} // namespace atualizacao_detail

ResultadoAtualizacao AtualizarBanco(const QString&, const QString& usuario, const QString& host, const QString& senha,
                                    const QString& banco, const QString& porta, bool variosBancos, const QString&)
{
    // The settings are loaded before the data module's connection is first used below. With
    // variosBancos they come from the arguments; otherwise the arguments are ignored.
    ResultadoAtualizacao r;
    // 1. Connection settings.
    if (variosBancos)
        LerConfiguracaoConexao(usuario, senha, banco, host, porta, true);
    else
        LerConfiguracaoConexao({}, {}, {}, {}, {}, false);

    // 2. Nothing to do without the script.
    const QString arquivo = paths::resolve(QStringLiteral("modistru.sql"));
    if (!QFileInfo(arquivo).isFile())
        return r;
    r.scriptEncontrado = true;

    Connection& dmx = _dmx().ConnecDmx;
    // 3. The second database.
    bool temTolv2 = false;
    DataSet bancos = dmx.select(QStringLiteral("show databases"));
    for (int i = 0; i < bancos.recordCount(); ++i)
        if (bancos.value(i, 0).toString() == QLatin1String("tolv2"))
            temTolv2 = true;

    // 4-5. The script's date against the last update (none: earlier than any date).
    const QDateTime dataScript = QFileInfo(arquivo).lastModified();
    // Stays invalid when versao has no rows; the script then runs whatever its date and all
    // modistru rows are selected.
    QDateTime ultima;
    DataSet v = dmx.select(QStringLiteral("select * from versao order by inc desc limit 1"));
    if (!v.isEmpty())
        ultima = v.field(0, QStringLiteral("dataatualizacao")).asDateTime();
    // 6. An older script is not run.
    if (ultima.isValid() && ultima > dataScript) {
        // Only a strictly newer update discards the script; with equal dates it still runs.
        QFile::remove(arquivo);
        return r;
    }

    // 7. Progress window.
    JanelaAtualizacao janela(r);
    janela.show();
    QCoreApplication::processEvents();

    // 8. The script, line by line.
    bool ok = false;
    const QStringList linhas = textfiles::readLines(arquivo, &ok);
    if (!ok)
        throw std::runtime_error("Não foi possível ler o arquivo modistru.sql");
    r.scriptExecutado = true;
    int numero = 0;
    for (const QString& original : linhas) {
        // Blank and marker lines count too, so the number in a failure message matches the line in
        // the file.
        ++numero;
        // The marker is tested on the original line, before the replacement below would alter its
        // "tolv". Without a tolv2 database everything after it is skipped; with one, only the
        // marker itself is.
        if (original.trimmed() == QLatin1String("*tolv2")) {
            if (!temTolv2)
                break;
            continue;
        }
        if (original.trimmed().isEmpty())
            continue;
        QString linha = original;
        // With glb_banco "loja", "tolv.itens" becomes "loja.itens"; "TOLV" in capitals is left as
        // it is.
        linha.replace(QLatin1String("tolv"), glb_banco, Qt::CaseSensitive);
        try {
            dmx.execRaw(linha.toUtf8());
        } catch (const DbError& e) {
            r.falhas << QStringLiteral("linha %1: %2").arg(numero).arg(db::textoAoOperador(e));
            // A failed line goes straight to the next one, so it is not counted in
            // linhasExecutadas.
            continue;
        }
        relogio::esperar(10);
        janela.texto(QStringLiteral("Aguarde, carregando atualizações ... \r\n\r\nverificando arquivos...") +
                     QString::number(r.linhasExecutadas));
        ++r.linhasExecutadas;
    }

    // 9. Stored change statements since the last update.
    DataSet comandos = ultima.isValid()
                           ? dmx.select(QStringLiteral("select * from modistru where  data >=:desde order by inc"),
                                        {{QStringLiteral("desde"), ultima}})
                           : dmx.select(QStringLiteral("select * from modistru order by inc"));
    glb_bancoAtualizado = true;
    // The selection is made after the script has run, so rows the script added to modistru are
    // included if their date qualifies.
    r.comandosArmazenados = comandos.recordCount();

    // 10.
    T_frmMensagens::Mensagem(
        QStringLiteral("O Sistema irá executar a atualização do sistema, esse processo poderá demorar  Não execute "
                       "nenhuma tarefa no seu computador ou no servidor, enquanto o processo não terminar !\r\n\r\n"
                       "Serão afetados '") +
            QString::number(comandos.recordCount()) + QStringLiteral(" arquivos.'"),
        QLatin1Char('I'), {mbOk});

    // 11.
    janela.gauge->setMaximum(comandos.recordCount());
    janela.gauge->show();
    const int total = comandos.recordCount();
    // n counts from 1 for the text and the gauge, while rows count from 0. With 3 rows the first
    // pass shows 1 of 3 with 2 remaining, and reads row 0.
    for (int n = 1; n <= total; ++n) {
        janela.texto(
            QStringLiteral("Executando atualização   %1  de  %2    restando: %3").arg(n).arg(total).arg(total - n));
        const QString commando = comandos.field(n - 1, QStringLiteral("commando")).asString();
        try {
            dmx.execRaw(commando.toUtf8());
        } catch (const DbError& e) {
            // Stored statements are identified by their inc, not by their position in this run.
            r.falhas << QStringLiteral("modistru %1: %2")
                            .arg(comandos.field(n - 1, QStringLiteral("inc")).asInteger())
                            .arg(db::textoAoOperador(e));
        }
        relogio::esperar(50);
        janela.gauge->setValue(n);
    }

    // 12.
    janela.texto(QStringLiteral("Scripts executados, carregando o sistema..."));
    relogio::esperar(500);
    janela.hide();

    if (!r.falhas.isEmpty()) {
        // Not recorded and not deleted: the next start runs the script again. The operator may take note
        // of the failures: the same failures of the same script are then not shown again.
        const QByteArray assinatura = atualizacao_detail::assinaturaFalhas(arquivo, r.falhas);
        const QString ciente = paths::resolve(QStringLiteral("modistru.ciente"));
        QFile lida(ciente);
        // A missing or unreadable file counts as not seen, so the failures are shown.
        const bool jaVistas = lida.open(QIODevice::ReadOnly) && lida.readAll().trimmed() == assinatura;
        r.falhasMostradas = !jaVistas;
        if (!jaVistas) {
            T_frmMensagens::Mensagem(QStringLiteral("A atualização do banco de dados não foi concluída.\r\n"
                                                    "Comandos que falharam:\r\n") +
                                         r.falhas.join(QStringLiteral("\r\n")),
                                     QLatin1Char('E'), {mbOk});
            if (T_frmMensagens::Mensagem(QStringLiteral("Deixar de mostrar estas falhas até que o arquivo "
                                                        "modistru.sql seja alterado ?"),
                                         QLatin1Char('Q'), {mbNao, mbSim})) {
                // QSaveFile replaces the old digest only on commit, so a failed write leaves the
                // previous one intact.
                QSaveFile f(ciente);
                if (!f.open(QIODevice::WriteOnly) || f.write(assinatura) < 0 || !f.commit())
                    T_frmMensagens::Mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + ciente,
                                             QLatin1Char('E'), {mbOk});
            }
        }
        dmx.close();
        return r;
    }

    // 13. Record the run.
    dmx.exec(QStringLiteral("insert into versao (versao,dataatualizacao,ipatualizacao) values (:versao,now(),:ip)"),
             {{QStringLiteral("versao"), VersaoExecutavel()}, {QStringLiteral("ip"), RetornaIPLocal().left(15)}});
    // The now() just stored becomes the reference date of the next run, both for the script's age
    // and for the modistru filter.
    r.registrado = true;
    dmx.close();
    relogio::esperar(500);

    // 14. Point-of-sale script (its absence is not reported).
    executarScriptPDV(QStringLiteral("C:\\vorudavara\\DERAzuz\\scripts\\pv.sql"));
    QCoreApplication::processEvents();

    // 15.
    QFile::remove(arquivo);
    // The script is removed only after the versao row is written: if that insert throws, the file
    // is still there for another run.
    return r;
}
