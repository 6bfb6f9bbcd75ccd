// tolv-telas <folder>: saves pictures (PNG) of the start-up windows, filled with sample data, to check
// their texts on a real display server (scripts/screenshots.sh runs it under Xvfb).

#include "app/Telas.h"
#include "core/ConnectionFile.h"
#include "core/T_frmConexao.h"
#include "core/T_frmSplash.h"
#include "core/Globals.h"
#include "core/Versao.h"
#include "core/session/T_frmDesktop.h"
#include "core/session/T_frmLogin.h"
#include "core/session/T_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include "platform/files/Paths.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <cstdio>

namespace {
bool salvar(QWidget& w, const QString& arquivo)
{
    w.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const bool ok = w.grab().save(arquivo);
    std::printf("%s %s\n", ok ? "gravada" : "FALHOU", qPrintable(arquivo));
    w.hide();
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtTranslations();
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(destino);
    QTemporaryDir home;
    paths::setHomeForTests(home.path());

    bool ok = true;
    {
        T_frmSplash splash;
        splash.status(QStringLiteral("Iniciando _dm4... aguarde...tolv"));
        splash.lblVersaoMysql->setText(QStringLiteral("versão do banco de dados : 10.11.6-MariaDB"));
        for (int i = 0; i < 6; ++i)
            splash.avancar();
        ok &= salvar(splash, destino + QStringLiteral("/splash.png"));
    }
    {
        connectionfile::gravarIpCnf({{"192.168.0.10:3306", "x", "loja", "tolv", "01", "3306"},
                                     {"192.168.0.11:3306", "x", "loja", "tolv_filial", "02", "3306"}});
        connectionfile::gravarContfil({{"Comércio de Alimentos São João Ltda", "01", "k1"},
                                       {"Farmácia Conceição", "02", "k2"}});
        T_frmConexao escolha;
        ok &= salvar(escolha, destino + QStringLiteral("/conexao.png"));
    }
    {
        T_frmLogin login;
        login.iniciarAoMostrar = false;
        login.resize(1280, 800);
        login.cboFilial->setEditText(QStringLiteral("00001"));
        login.cboGrupo->setEditText(QStringLiteral("1 - Comércio São João"));
        login.txtUsuario->setText(QStringLiteral("JOÃO"));
        login.lblip->setText(QStringLiteral("IP do terminal: 192.168.0.15"));
        login.lblID->setText(QStringLiteral("ID: 1234561A3456789"));
        login.lblVersao->setText(QStringLiteral("versão: ") + VersaoExecutavel());
        login.Label15->setText(QStringLiteral("versão do banco de dados : 10.11.6-MariaDB"));
        ok &= salvar(login, destino + QStringLiteral("/login.png"));
    }
    {
        // The menu with the program's screens; without a database no operator's rights are applied.
        app::instalarTelas();
        glb_operador.clear();
        T_main principal;
        glb_operador = QStringLiteral("JOÃO");
        principal.iniciarAoMostrar = false;
        principal.resize(1280, 800);
        principal.lblTitulo->setText(QStringLiteral("Comércio São João"));
        principal.Label3->setText(QStringLiteral("Filial:  00001 Loja Centro"));
        principal.lblversao->setText(QStringLiteral("Versão : ") + glb_versao);
        principal.AbrirAba(new T_frmDesktop(principal.PageControl1), QStringLiteral("Desktop"));
        principal.msgcx = QStringLiteral("CAIXA FECHADO");
        principal.Timer1Timer();
        principal.lblStatus0->setText(glb_operador);
        principal.lblStatus3->setText(principal.msgcx);
        ok &= salvar(principal, destino + QStringLiteral("/principal.png"));
    }
    return ok ? 0 : 1;
}
