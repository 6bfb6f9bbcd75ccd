#pragma once
// The main window as the program builds it, for the tests of its entries: operator "ANA" of group 1
// logged in on a branch with an open till, the program's exits made harmless, no parameter rows loaded
// and the subsystems' screens installed on the window's hooks.

#include "app/Telas.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "session/T_frmLogin.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "session/tests/Apoio.h"
#include "platform/testkit/Messages.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class JanelaPrincipalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        glb_operador = "ANA";
        glb_grupo = "1";
        glb_caixaAberto = 1;
        T_main::reiniciarSistema = [] {};
        T_main::terminarAplicacao = [](int) {};
        T_frmLogin::encerrarAplicacao = [] {};
        T_frmLogin::abrirMain = [](T_frmLogin&) {};
        login = std::make_unique<T_frmLogin>();
        login->glb_FilialAtiva = true;
        _dm().ClientDataSetCf = DataSet();
        _dm5().ClientDataSetECF = DataSet();
        app::instalarTelas();
    }
    void TearDown() override
    {
        session::servicos() = session::Servicos{};
        T_FrmRelCaixa::aoFecharCaixaDaEstacao = nullptr;
        T_frmRestricoes::abrirProduto() = nullptr;
        T_frmRestricoes::abrirCliente() = nullptr;
        T_frmRestricoes::abrirPreVendas() = nullptr;
        T_FrmRelCaixa::encerrarPrograma = nullptr;
        T_frmLogin::abrirMain = nullptr;
        T_frmLogin::encerrarAplicacao = nullptr;
        T_main::reiniciarSistema = nullptr;
        T_main::terminarAplicacao = nullptr;
        login.reset();
    }

    // Runs `abrir` and gives the class of the first window it opened ("" when none); the window is
    // closed as cancelled and questions are answered with `resposta`.
    static QString telaAberta(const std::function<void()>& abrir, bool resposta = true)
    {
        testkit::Responder r;
        r.setDefaultAnswer(resposta);
        QString aberta;
        r.onDialog([&aberta](QDialog& d) {
            aberta = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        abrir();
        return aberta;
    }

    std::unique_ptr<T_frmLogin> login;
};
