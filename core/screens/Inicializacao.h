#pragma once
#include <stdexcept>
// The start-up sequence of a workstation, step by step: one copy only, the connection file (or the
// chooser of several databases), the schema update, the connection test, the data modules in their
// fixed order with the splash showing each step, then the reprint terminal or the login.
// Every outside effect is a replaceable function, so tests drive each road without a person.

#include "core/InstanciaUnica.h"
#include "core/screens/T_frmSplash.h"

#include <QStringList>
#include <functional>
#include <memory>

enum class ResultadoInicio {
    Login,            // start-up finished: the login comes next
    TerminalPOS,      // contfil.cnf starts with "POS": the reprint terminal comes next
    SegundaCopia,     // another copy runs on this workstation
    SemConfiguracao,  // no ip.cnf: the connection-setup tool was started
    Sair,             // "Sair" in the database chooser
    FalhaAtualizacao, // the schema update failed twice
    ServidorInativo,  // the server does not answer
};

class Inicializacao {
public:
    Inicializacao();
    ~Inicializacao();

    ResultadoInicio executar();
    // A copy started by a logoff waits this long for the copy it replaces to end.
    int esperaInstancia = 0;

    // Replaceable steps (defaults do the real work).
    std::function<void()> iniciarFerramentaConexao;         // starts tolv-conexao beside the program, not waited for
    std::function<void()> atualizarBanco;                   // schema update (step 7)
    std::function<void()> criarMain;                        // the hidden main window: formats and glb_versao
    std::function<int(class T_frmConexao&)> mostrarEscolha; // shows the chooser (default: modal show)

    // What the start-up did, for the login and for tests.
    QStringList statusMostrados;
    int avancos() const { return splash_ ? splash_->avancos() : avancosSemSplash_; }
    bool multiconexao = false;
    QString codigoBanco;
    QString hostEscolhido, senhaEscolhida, usuarioEscolhido, bancoEscolhido, chavemaster;
    QString portaInicio; // stays empty on the several-databases road
    QString versaoMysql;
    T_frmSplash* splash() const { return splash_.get(); }
    InstanciaUnica& instancia() { return instancia_; }

    // The texts of the end-of-start-up messages.
    static QString msgSegundaCopia();
    static QString msgSemConfiguracao();
    static QString msgErroDmx();
    static QString msgServidorUmBanco();
    static QString msgServidorVariosBancos();

private:
    void status(const QString& texto);
    void avancar();
    void fecharSplash();
    void aplicarAtualizacao();

    std::unique_ptr<T_frmSplash> splash_;
    InstanciaUnica instancia_;
    int avancosSemSplash_ = 0;
};

// The default schema update of start-up: creates the configured database when missing and applies the
// schema files on the connection of T_dmx. A server that cannot be reached is left to the connection
// test that follows (which reports it); any other failure throws.
// Only when the database does not record the program's schema (see schema::atualizar); the notices of
// the update go to the start-up log.
// A database that does not exist whose name fills the connection file's database field while the server
// holds a database whose name begins with it (the name was cut when the file was written) is not
// created: it throws NomeBancoCortado, whose text the start shows.
void atualizarEsquemaNoInicio();

struct NomeBancoCortado : std::runtime_error {
    explicit NomeBancoCortado(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// The bounds of claims (platform/db/Reivindicacao.h) from tolv.ini [Banco]: EsperaReivindicacao (seconds a
// workstation waits for a claim, 120 when absent) and AbandonoReivindicacao (seconds after which the
// server ends the session of a silent holder, 60 when absent).
void lerPrazosReivindicacao();

// Appends lines to the start-up log ($TOLV_HOME/inicio.log), each with the time.
void registrarNoLogInicio(const QStringList& linhas);
