#pragma once
// The TEF file exchange with the card networks' manager programs (TTEF) and with the dedicated client
// (T_TefDedicado, same exchange in c:\Client). The program writes a request file into the manager's
// request folder, waits for the manager's status file and later reads its response file. Files keep
// the managers' conventions: Windows-1252, CRLF, lines "NNN-NNN = value", values read from characters
// 11 to 70.
//
// A request is written aside and renamed into the request folder without replacing anything there
// (RENAME_NOREPLACE): a manager never reads half a request, and a request still waiting is never
// replaced. Amounts are written in cents from Currency whatever the locale. Pauses go through
// tef::esperar (the program's clock); tests give the simulated manager a turn at each one.
//
//   fiscal::tef::TTEF t;  t.Rede = 0;
//   if (t.CheckGerenciador() && t.TEF(0, QString(), Currency(), valor)) { while (!t.TemResposta()) ...; t.LeCampos(); }

#include "platform/db/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace fiscal::tef {

// The files and program of a network (Windows paths).
struct RedeTef {
    int numero = 0;
    QString requisicao, status, resposta;
    QString programa; // started by AutoGP (none for network 2 and the dedicated client)
    QString janela;   // the manager window's title (Mostra)
    QString backup;   // the copy of a response not yet confirmed or undone
};
// Network 0..5; -1 the dedicated client.
const RedeTef& rede(int numero);
// The request written before it is copied to the manager: c:\IntPos.001.
QString requisicaoLocal();

// Field 003: the amount in cents, digits only ("005", "050", "1234", "123450").
QString formatoValor(Currency valor);
// Network 4's quantity: "##0.000" without its separator ("1500" for 1.5, "0500" for 0.5).
QString formatoQuantidade(Currency quantidade);

// The pauses of the exchange (the program's clock), and what runs after each one (tests: the
// simulated manager's turn).
void esperar(int ms);
void aoEsperar(std::function<void()> turno);

// Starting a manager program (AutoGP): the command that tolv.ini gives in section [TEF] under the
// program's Windows path (a program and its arguments), by default the simulated manager
// "tolv-tef-manager --rede N" beside this program. Tests replace the starter.
using IniciadorPrograma = std::function<bool(const QString& programa, int rede)>;
void instalarIniciador(IniciadorPrograma iniciar);
bool iniciarPrograma(const QString& programa, int rede);
// Mostra: the manager window shown (1) or hidden (0): recorded only ("tef_dial 1" ...).
QStringList& janelasMostradas();

// A response value that does not convert (fields 001, 018, 028, 022, 024).
class ErroRespostaTef : public std::runtime_error {
public:
    ErroRespostaTef(const QString& campo, const QString& valor);
    QString texto;
};

// Copies a file to a name that must not exist yet (written aside, then renamed without replacing);
// false when the target exists or the source is missing.
bool copiarSemSobrescrever(const QString& origem, const QString& destino);

class TTEF {
public:
    TTEF();
    virtual ~TTEF() = default;

    int Rede = 0;
    int AutoGP = 0;
    std::function<void()> OnMensagem;
    std::function<void()> OnErro;

    QString Tipo_Operacao;
    int seq_identificacao = 0;
    Currency Valor_Tef;
    QString Moeda_Tef, Status_Tef, Rede_Tef, Tipo_Transacao, NSU_Tef, Tipo_Parcelamento;
    int Qtd_Par_Tef = 0;
    QDateTime Data_Transacao, Data_Cheque_Pre, Hora_Transacao;
    QString NSU_Cancelado, Cod_Finalizacao;
    int Linhas_Tef = 0;
    QStringList MAT_CUPOM; // MAT_CUPOM[0] is the first receipt line
    QString Mensagem_Tef, Administradora;

    virtual bool CheckGerenciador();
    // kind 0 card, 1 cheque.
    virtual bool TEF(int tipo, const QString& produto, Currency quantidade, Currency valor);
    virtual bool Adm();
    bool TemResposta();
    // Throws ErroRespostaTef on a value that does not convert; the fields read so far stay.
    virtual QString LeCampos();
    virtual bool Confirmacao();
    virtual bool NaoConfirmacao();
    void CancelaCartao();
    void ApagaResposta();
    virtual void Mostra(int mostrar);
    static QString LeArq(const QString& arquivo);
    QString Des_Cod_Transacao() const;

    // The network's files (the dedicated client's for T_TefDedicado).
    virtual const RedeTef& redeAtual() const;
    // The identification line ("001-000 = N") of the last request written.
    QString linhaIdentificacao() const { return linhaId_; }
    // Line 2 of the waiting response ("" when none).
    QString linhaIdentificacaoResposta() const;
    int contador() const { return contador_; }

protected:
    // Writes c:\IntPos.001 and copies it to the request folder without replacing; false when a
    // request is still waiting there or it cannot be written.
    bool enviar(const QStringList& campos);
    // Up to 8 rounds of 1 s for the status file (deleted when found); on failure the unread request
    // is deleted.
    bool aguardarStatus();
    void limparCampos();
    virtual bool incrementa(const char* operacao) const;

    int contador_ = 0;
    QString linhaId_;
    bool dedicado_ = false;
};

class T_TefDedicado : public TTEF {
public:
    T_TefDedicado();
    int iRet = 0;

    bool CheckGerenciador() override;
    bool TEF(int tipo, const QString& produto, Currency quantidade, Currency valor) override;
    QString LeCampos() override;
    bool Confirmacao() override;
    bool NaoConfirmacao() override;
    void Mostra(int) override {}
    const RedeTef& redeAtual() const override;

protected:
    bool incrementa(const char*) const override { return true; }
};

} // namespace fiscal::tef
