#pragma once
// "SAC" (SAC - Serviço de Atendimento ao Cliente): the customer-service calls as a task list. The
// open calls (of one responsible operator, or of every one), the calls of customers by name, a new
// call, the answer or conclusion of a call (optionally sent by e-mail), its hand-over to another
// operator and a new target date. Every change to a call is refused once it is concluded.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class ModeloChamados;

class T_frmContacto : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContacto(QWidget* parent = nullptr);

    // Opened from the customer list: that customer's calls nobody has answered, and his name in the
    // new call's box.
    void preCarregarCliente(qint64 codigo, const QString& nome);

    QComboBox* cboopresp;   // "Tarefas para:"
    QLineEdit* txtcliente;  // "Cliente:"
    QToolButton* SpeedButton3;
    QPushButton* SpeedButton1; // "Seleciona"
    QTableView* DBGrid1;
    QPushButton *btNovo, *btResponder, *btRemarcar, *btEncaminhar, *btEmail, *btSair;
    // "Novo Chamado".
    QGroupBox* pnlNovo;
    QLineEdit *txtnome, *txtsolicitante, *txtEmail;
    QToolButton *speedclientes, *SpeedButton2;
    QLabel* lblCodigo;
    QComboBox *cboServ, *cbooperador;
    QPlainTextEdit* memoDialogo;
    QDateEdit* txtdataAgendamento;
    QPushButton *btConfirmarNovo, *btCancelarNovo;
    // "Finalizar tarefa".
    QGroupBox* Panel1;
    QComboBox *cbooperador2, *cboconcluido;
    QPlainTextEdit* memResposta;
    QPushButton *btConfirmarResposta, *btCancelarResposta;
    // "Troca responsável".
    QGroupBox* Panel7;
    QComboBox* cbooperador3;
    QPushButton *btConfirmarTroca, *btCancelarTroca;
    // "Agendar para:".
    QGroupBox* Panel9;
    QDateEdit* DateEdit1;
    QPushButton *btConfirmarData, *btCancelarData;

    void cboopresp_Change();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void btNovoClick();
    void txtnomeExit();
    void btConfirmarNovoClick();
    void btResponderClick();
    void btConfirmarRespostaClick();
    void btEncaminharClick();
    void btConfirmarTrocaClick();
    void btRemarcarClick();
    void btConfirmarDataClick();
    void btEmailClick();
    // The viewing windows of a cell ("Visualizando solicitação", "Visualizando resposta").
    void DBGrid1CellClick(const QModelIndex& indice);
    void DBGrid1DblClick();

    const DataSet& chamados() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregar(const DataSet& d);
    void recarregar();
    int linhaAtual() const;
    QString campo(const char* coluna) const;
    bool chamadoConcluido();
    void mostrarPainel(QGroupBox* painel);
    void encherOperadores(QComboBox* c, bool todos);

    ModeloChamados* modelo_;
    QString vendedor_;
    // How the list was loaded, to read it again after a change.
    enum class Lista { Abertos, DoOperador, PorNome, DoCliente } lista_ = Lista::Abertos;
    QString filtro_;
    qint64 codigoCliente_ = 0;
};
