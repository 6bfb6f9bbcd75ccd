// The main window's own actions: logoff, exit, minimising, the update history tab, and the outside
// programs, documents and web pages of the menus. An outside program is the command line configured
// under [Programas] of tolv.ini in the program's folder (a program and its arguments, started without a
// shell and not waited for); when none is configured the operator is told so.
#include "session/T_main.h"

#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/files/Paths.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "session/T_frmHistorico.h"
#include "session/T_frmReparar.h"
#include "session/T_frmSobre.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

const QString iniPrograma = QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini");

struct ProgramaExterno {
    const char* acao;
    const char* chave;   // key of [Programas]
    const char* ausente; // what the operator is told when none is configured
};

const ProgramaExterno programas[] = {
    {"Action97", "Atualizador", "Nenhum atualizador está instalado nesta estação."},
    {"Action72", "VisualizadorRelatorios", "Nenhum visualizador de relatórios está instalado nesta estação."},
    {"Action18", "Calculadora", "Nenhuma calculadora está instalada nesta estação."},
    {"Action24", "Manual", "Nenhum leitor do manual está instalado nesta estação."},
    {"Action119", "AcessoRemoto", "Nenhum programa de acesso remoto está instalado nesta estação."},
};

void aviso(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

void iniciarPrograma(const ProgramaExterno& p)
{
    const QString linha = LerIni(iniPrograma, QStringLiteral("Programas"), QLatin1String(p.chave)).trimmed();
    QStringList argumentos = QProcess::splitCommand(linha);
    if (argumentos.isEmpty()) {
        aviso(QString::fromUtf8(p.ausente) +
                  QStringLiteral("\r\nInforme o programa em tolv.ini, seção [Programas], chave ") +
                  QLatin1String(p.chave) + QLatin1Char('.'),
              'I');
        return;
    }
    const QString programa = argumentos.takeFirst();
    if (!T_main::iniciarProgramaExterno(programa, argumentos))
        aviso(QStringLiteral("Não foi possível iniciar o programa ") + programa, 'E');
}

QString siteAjuda()
{
    const QString site = LerIni(iniPrograma, QStringLiteral("Suporte"), QStringLiteral("Site")).trimmed();
    return site.isEmpty() ? QStringLiteral("https://www.tolv.net/ajuda") : site;
}

// A document of the installation folder, opened with its associated program; nothing when it is
// missing.
void abrirDocumento(const char* nome)
{
    const QString caminho = paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\") + QLatin1String(nome));
    if (QFileInfo::exists(caminho))
        T_main::abrirEndereco(QUrl::fromLocalFile(caminho));
}

} // namespace

std::function<bool(const QString&, const QStringList&)> T_main::iniciarProgramaExterno =
    [](const QString& programa, const QStringList& argumentos) {
        return QProcess::startDetached(programa, argumentos, paths::home());
    };
std::function<void(const QUrl&)> T_main::abrirEndereco = [](const QUrl& url) { ui::abrirEndereco(url); };

void T_main::registrarProprias()
{
    menu->registrar(QStringLiteral("Action29"), [this] { Action29Execute(); });
    menu->registrar(QStringLiteral("Action4"), [this] {
        T_frmSobre f(this);
        ui::execModal(f);
    });
    menu->registrar(QStringLiteral("reparar"), [this] {
        T_frmReparar f(this);
        ui::execModal(f);
    });
    menu->registrar(QStringLiteral("Action1"), [this] { SairClick(); });
    menu->registrar(QStringLiteral("ToolButton10"), [this] { btnSairClick(); });
    // "&I - Minimizar" minimises the program; the tool bar's "Minimizar" the main window alone when the
    // workstation does not use the window manager (ecf.usargerenciador "N").
    const auto minimizarPrograma = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->showMinimized();
    };
    menu->registrar(QStringLiteral("ActionMinimizar"), minimizarPrograma);
    menu->registrar(QStringLiteral("ToolButton9"), [this, minimizarPrograma] {
        if (parametrosAtuais().ecf.texto(QStringLiteral("usargerenciador")) == QLatin1String("N"))
            showMinimized();
        else
            minimizarPrograma();
    });
    menu->registrar(QStringLiteral("HistorioAT"),
                    [this] { AbrirAba<T_frmHistorico>(QStringLiteral("Histórico de Atualizações")); });

    for (const ProgramaExterno& p : programas) {
        if (QLatin1String(p.acao) == QLatin1String("Action119"))
            continue;
        menu->registrar(QLatin1String(p.acao), [&p] { iniciarPrograma(p); });
    }
    menu->registrar(QStringLiteral("Action119"), [] {
        if (T_frmMensagens::Mensagem(QStringLiteral("O sistema irá iniciar um acesso remoto via internet  !\r\nQuando "
                                                    "estiver pronto presione SIM para continuar..."),
                                     QLatin1Char('I'), {mbNao, mbSim}))
            iniciarPrograma(programas[4]);
    });
    menu->registrar(QStringLiteral("Action129"), [] { abrirDocumento("tabela_NCM.pdf"); });
    menu->registrar(QStringLiteral("Action130"), [] { abrirDocumento("cfop_pe.pdf"); });
    const auto site = [] { abrirEndereco(QUrl(siteAjuda())); };
    menu->registrar(QStringLiteral("videoAula"), site);
    menu->registrar(QStringLiteral("siteAjuda"), site);
    for (QAction* a : menu->acoes(QStringLiteral("siteAjuda")))
        a->setText(siteAjuda());
}
