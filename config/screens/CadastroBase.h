#pragma once
// The common shape of the small register screens: a title band, the list of one table's rows in a
// grid (painted in the system's colours, never edited in place), the action buttons (new, change,
// delete, print, close), an optional branch chooser, and an edit panel that opens over the list with
// the boxes of one row, a caption strip, two confirm buttons (insert / update, one visible at a time)
// and cancel. A register derives from it, adds its boxes to the edit panel, and writes its handlers
// with the helpers below; its list is kept in a data set that outlives the window, so a caller that
// used the register as a picker reads the current row after the window closes.
//
// Statements run with bound values; a database error is shown to the operator instead of being lost,
// and an update or delete that must change a row and changes none is reported as an error.

#include "config/screens/CadastroRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Form.h"

#include <QString>
#include <functional>

class QComboBox;
class QFormLayout;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class CadastroBase : public ui::Form {
    Q_OBJECT
public:
    enum class Modo { Navegando, Novo, Alterando };

    // `lista` is the data set kept by the data module for this register (its current row is what a
    // picker caller reads afterwards).
    CadastroBase(DataSet& lista, QWidget* parent = nullptr);

    // Browsing while the edit panel is hidden; new while the insert button is shown; change while the
    // update button is shown.
    Modo modo() const;
    DataSet& lista() { return lista_; }
    // Text of the last message this screen built for the message dialog.
    QString mensagem;

    // The branch of the statements: the first 5 characters of the chooser, or glb_filial without one.
    QString filialEscolhida() const;
    // Moves the list's current row (grid and kept data set).
    void selecionarLinha(int linha);

    // Screen parts, named as the registers name them.
    QFrame* pnlTitulo;
    QLabel* lblTitulo;
    QTableView* DBGrid1;
    QFrame* pnlAcoes;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    QLabel* lblFilial = nullptr;
    QComboBox* cboFilial = nullptr;
    QFrame* pnlEdicao;
    QLabel* lblFaixa; // caption strip of the edit panel
    QPushButton* btnConfirmaInclusao;
    QPushButton* btnConfirmaAlteracao;
    QPushButton* btnCancelar;

protected:
    // --- building the screen ---
    void definirTitulo(const QString& titulo);
    void definirColunas(std::vector<DataSetModel::Column> colunas);
    // Adds the branch chooser (filled when it is entered; choosing reloads the list through recarregar).
    void usarEscolhaFilial(const QString& rotulo = QStringLiteral("Filial :"));
    // Adds a labelled box to the edit panel.
    void adicionarCampo(const QString& rotulo, QWidget* campo);
    // Adds a button to the action row (before "Fechar").
    void adicionarAcao(QPushButton* botao);
    // A combo box that holds only its listed entries: every key but Enter is swallowed.
    void somenteLista(QComboBox* combo);
    // Disables new, change and delete unless the operator holds the right (senhas column).
    void exigirDireito(const QString& coluna);
    // Whether the operator holds the right; a database error is shown and counts as not held.
    bool temDireito(const QString& coluna);
    // Esc cancels the open edit panel (as its cancel button) instead of closing the window.
    void cancelarComEsc() { escCancela_ = true; }

    // --- the list ---
    // The register's list statement; called by recarregar().
    virtual void recarregar() = 0;
    // Runs the list statement into the kept data set and the grid, keeping the current row by index
    // when it still exists. False (message shown) on a database error.
    bool carregarLista(Connection& conexao, const QString& sql, const Params& params = {});
    // Fills the chooser with the branches: code, one blank, description (SELECT * from filiais).
    void preencherFiliais();

    // --- the edit panel ---
    void abrirPainel(Modo modo, const QString& faixa);
    void fecharPainel();

    // --- messages and statements ---
    void aviso(const QString& texto, QChar tipo);
    bool pergunta(const QString& texto); // 'Q', buttons Não and Sim; true for "Sim"
    // Runs a write. With `umaLinha`, a statement that changes no row is an error for the operator.
    // Returns false (after showing the error) when it failed.
    bool executar(Connection& conexao, const QString& sql, const Params& params, bool umaLinha = false);

    // --- the list report ---
    // Builds the list report over the kept list with the branch-list header and opens the preview
    // with this workstation's print road.
    void imprimirLista(const QString& tituloRelatorio, const QString& tituloCabecalho, const QString& linhaColunas,
                       const cadastro::LinhaRelatorio& linha);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DataSet& lista_;
    DataSetModel* modelo_;
    QFormLayout* formEdicao_;
    QLayout* linhaAcoes_;
    bool preenchendoFiliais_ = false;
    bool escCancela_ = false;
};
