#pragma once
// The pump monitor: polls the pump controller every 5 s, stores each finished fuelling and shows it as
// a pop-up, draws the state of the 44 nozzles, prompts to authorise a nozzle waiting for release,
// watches the link, and from it the operator selects and sells fuellings, configures the nozzles and
// keeps the LMC fuel book.
//
//   T_frmMainBombas f(janela, bombas::criarControlador(postos::nomeControlador()));
//   f.showModal();

#include "devices/ControladorBombas.h"
#include "fuel/Monitor.h"
#include "fuel/Spool.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class T_frmAbastecimento;
class T_frmConfiguracaoBicos;

class T_frmMainBombas : public ui::Form {
    Q_OBJECT
public:
    T_frmMainBombas(QWidget* parent, std::unique_ptr<bombas::Controlador> controlador);
    ~T_frmMainBombas() override;

    QWidget* areaCliente;        // the pop-ups live here
    QMenu* menuArea;             // "Configurações", "LMC", "&Sair"
    QLabel* imgEstado;           // the state drawing
    QLabel* lblConexao;
    QLineEdit* txtTotal;
    QPushButton* btnFinalizar;   // "&Finalizar Selecionadas"
    QPushButton* btnVerSelecionados;
    QPushButton* btnSair;
    QTimer* TimerLeitura;

    int PortaSerial = 2;
    bool ErroConexao = false;

    // One poll (the timer's tick).
    void TimerLeituraTimer();
    void MostraAbastecimentos(const QString& modo);
    void AtualizaStatus();
    void AbandonaEmErro();
    void Configuracoes();
    // "LMC": the book's list with every day of every fuel, modal.
    void AbrirLMC();
    void btnVerSelecionadosClick();
    void btnFinalizarClick();
    void btnSairClick();

    bombas::Controlador& controlador() { return *ctl_; }
    QList<T_frmAbastecimento*> popups() const;
    const bombas::StatusBicos& ultimoStatus() const { return status_; }
    T_frmConfiguracaoBicos* configuracao() const;

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    T_frmAbastecimento* criarPopup(int id, const QString& descricao, const QString& canal, Currency valor,
                                   Currency litros, const QString& hora);
    void selecionar(int id);
    void fechar();

    std::unique_ptr<bombas::Controlador> ctl_;
    postos::Spool spool_;
    postos::PosicaoPopups posicao_;
    postos::PedidosAutorizacao pedidos_;
    postos::ContadorFalhas falhas_;
    bombas::StatusBicos status_;
    QPointer<T_frmConfiguracaoBicos> config_;
    bool serialFechada_ = false;
};
