#pragma once
// "Dados da Empresa": the master data of one branch (table filiais). Opened in one of four modes by
// the branch list or by the login; registering a branch also creates its parameter row and, on
// request, the zero-stock copy of the head office's products.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QDateEdit;

class T_FrmDados : public ui::Form {
    Q_OBJECT
public:
    enum class Modo { NovaFilial, Alteracao, Visualizacao, PrimeiraEmpresa };

    T_FrmDados(Modo modo, QWidget* parent = nullptr);

    // Fills every field from a filiais row (alteration and view).
    void preencher(const DataSet& filial, int row = 0);

    // The field of a column (a QLineEdit, QComboBox, QTextEdit or QDateEdit); nullptr if none.
    QWidget* campo(const QString& coluna) const { return campos_.value(coluna.toLower()); }
    // Text of a field / sets the text of a field (a combo's edit text).
    QString texto(const QString& coluna) const;
    void setTexto(const QString& coluna, const QString& valor);
    // The values of the fields in their stored form (column -> value).
    QVariantMap valores() const;

    Modo modo() const { return modo_; }
    bool salvo() const { return salvo_; }

    QLabel* lblTitulo;
    QTabWidget* PageControl1;
    QLineEdit* txtCodigo;
    QComboBox* cbGrupo;
    QPushButton* btGrupo;
    QPushButton* btCadastrar;
    QPushButton* btAlterar;
    QPushButton* bitcancela;
    QPushButton* btImprimir;
    QPushButton* btCarregaImg;
    QPushButton* btImportaDados;
    QPushButton* btInfoCNAE; // the CNAE's information message
    QLabel* imgLogo;

    void btCadastrarClick();
    void btAlterarClick();
    void btGrupoClick();
    void btImportaDadosClick();
    void btImprimirClick();
    // The branch sheet of the fields on the screen.
    report::TextReport relatorio() const;
    void btCarregaImgClick();
    // Sets the logo file the next alteration stores (what "Procurar imagem..." does after its dialog).
    void escolherLogo(const QString& arquivo);

    // Checks made when a field is left; false when the field refused its value (message shown).
    bool sairCampo(const QString& coluna);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarTela();
    void carregarGrupos();
    void carregarContasDespesa(QComboBox* combo);
    void carregarSubContas(QComboBox* combo, const QString& conta);
    bool verificarEFocar();
    void focar(const QString& coluna);

    Modo modo_;
    bool salvo_ = false;
    QString codigoOriginal_;
    QString logoArquivo_;
    bool verificandoCampo_ = false;
    QMap<QString, QWidget*> campos_;
};
