#pragma once
// The fields shared by the new-product form (T_FrmCadProdutos) and the product edit form
// (T_FrmAltprodutos): the same components, the rules that tie cost, margin and price (precos::), the
// tax defaults and checks (tributos::), the pickers and the picture. The two forms differ where the
// flag `edicao` says so. A form's whole content becomes a product map with valoresProduto() and is
// filled from a product row with carregar().

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

class T_FrmProdutoBase : public ui::Form {
    Q_OBJECT
public:
    // Private fields written with the product (filled by the tax assistant and the margin formation).
    QString modalidade, modalidadeST;
    Currency reducao, ICMSST, reducaoST, MargemVlrADST, despesas, MargemLiquida;
    QString caminhoImg;
    QString mensagem;

    // --- Components (the edit form names some of them differently: see its header) ---
    QTabWidget* PageControl1;
    QLabel* lblTitulo;
    QLineEdit* txtCodigo;
    QLineEdit* Edit3;
    QLineEdit* txtCompDesc;
    QLineEdit* txtCodBarra;
    QComboBox* cbounidade;
    QComboBox* cboUnidEmbalagem;
    QLineEdit* txtembalagem;
    QLineEdit* txtpesoliq;
    QLineEdit* txtpesobruto;
    QComboBox* TxtFabricante;
    QComboBox* cbocom;
    QComboBox* cboTipo;
    QLineEdit* txtncm;
    QLineEdit* txtnbm;
    QLineEdit* txtncmEsp;
    QLineEdit* txtVolumes;
    QLineEdit* txtMl;
    QLineEdit* txtcusto;
    QLineEdit* txtmargem;
    QLineEdit* txtpreco;
    QLineEdit* txtprecoatacado;
    QLabel* lblprecoatacado;
    QCheckBox* chkTipMarg;
    QFrame* pnlSemFinanc;
    QLineEdit* margsemfinanc;
    QLabel* lblDicaMargem; // "Digite 0 e (Enter) na Marg.Lucro ..." under the values
    QLineEdit* precosemfinanc;
    QLineEdit* EstMinimo;
    QLineEdit* txtLocalEstoque;
    QComboBox* EditGrupo;
    QComboBox* Editsubgrupo;
    QComboBox* cbosecao;
    QLineEdit* txtDiasValidade;
    QComboBox* cboSituacao;
    QComboBox* cbodesconto;
    QLineEdit* descMaximo;
    QComboBox* txtAtivaDesc;
    QLineEdit* qtdminimadesc;
    QLineEdit* txtparmax;
    QComboBox* cboGrade;
    QGroupBox* grpClasse;
    QComboBox* cboclasse;
    QLineEdit* txtcodvinc; // edit form only (hidden on the new-product form)
    QComboBox* Cbotrib1;
    QComboBox* cbotrib2;
    QComboBox* cboCF;
    QComboBox* cboIcms;
    QComboBox* cboSitInv;
    QComboBox* tribPIS;
    QLineEdit* aliqPIS;
    QComboBox* cboCSTPisEntrada;
    QLineEdit* aliqPisEntrada;
    QComboBox* cboCodSuspensaoPIS;
    QComboBox* tribCOFINS;
    QLineEdit* aliqCOFINS;
    QComboBox* cbocstCofinsEntrada;
    QLineEdit* aliqCofinsEntrada;
    QComboBox* cboCodSuspensaoCOFINS;
    QComboBox* cboListaServicos;
    QLineEdit* txtAliquotaISS;
    QComboBox* cboCFOPEntrada;
    QComboBox* cboCFOPSaida;
    QComboBox* tribIPI;
    QLineEdit* aliqIPI;
    QLineEdit* txtpCredSN;
    QLineEdit* txtcprodanp;
    QLineEdit* txtcide;
    QLineEdit* txtcodif;
    QPlainTextEdit* memDetalhe;
    QComboBox* cboInternet;
    QLabel* Image1; // the picture (Image4 on the edit form)
    QLabel* Image5; // thumbnail
    QPushButton* btCarregaImg;
    QPushButton* btImagemInternet;
    QPushButton* spMargem;
    QPushButton* SpeedButton2; // groups
    QPushButton* spSecao;
    QPushButton* spGrade;
    QPushButton* SpeedButton5;     // manufacturers (purchasing, through produtos::servicos().abrirFabricantes)
    QPushButton* SpeedButton6;     // tax assistant
    QPushButton* btChamaTabelaNCM; // NCM table (produtos::telasFiscais(); disabled when not installed)
    QPushButton* SpeedButton4;     // fiscal classes (idem)
    QPushButton* SpeedButton8;     // information: NCM (edit form)
    QPushButton* SpeedButton9;     // information: NBM/SH
    QPushButton* SpeedButton10;    // information: NCM species (new-product form)
    QPushButton* SpeedButton11;    // information: typing a description at the sale
    QPushButton* btcstpiscofins;   // PIS/COFINS CST table (idem)
    QPushButton* btTabelaPisCofins;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;
    QWidget* abaInformativos; // "Dados informativos" (edit form)

    // --- Rules of the fields (Enter/Exit/Select handlers) ---
    void txtcustoExit();
    void txtmargemExit();
    void txtprecoExit();
    void margsemfinancExit();
    void precosemfinancExit();
    void Edit3Exit();
    void tribPISSelect();
    void tribCOFINSSelect();
    void cboCSTPisEntradaSelect();
    void cbocstCofinsEntradaSelect();
    void cboCodSuspensaoEnter(QComboBox* combo, QComboBox* cstSaida);
    void cbotrib2Select();
    void txtAliquotaISSExit();
    void cboTipoExit();
    void descMaximoExit();
    bool txtCodBarraExit(); // false: refused, focus back
    void EditGrupoEnter();
    bool EditGrupoExit(); // edit form: the group must exist
    void EditsubgrupoEnter();
    void cbosecaoEnter();
    bool cbosecaoExit();
    void TxtFabricanteEnter();
    bool TxtFabricanteExit();
    // The NCM picker: a chosen code becomes the NCM, its first two characters the species.
    void btChamaTabelaNCMClick();
    bool txtncmExit(); // false: refused, focus back
    void txtncmEspEnter();
    bool txtncmEspExit();
    void cboCFEnter();
    bool cboCFExit();
    void abaCfopShow(); // the CFOP lists
    bool cboListaServicosExit();
    void spMargemClick();
    void SpeedButton6Click();
    void SpeedButton2Click();
    void spSecaoClick();
    void spGradeClick();
    void btCarregaImgClick();
    // "Procurar imagens na internet": the browser on an image search of the description's start.
    void btImagemInternetClick();
    // Loads a picture file as the screen's picture and thumbnail (the file chosen by the dialog).
    void carregarImagem(const QString& arquivo);

    // The product as a map of column -> value, from the fields.
    QVariantMap valoresProduto() const;
    // Every field from a product row (the edit form).
    void carregar(const DataSet& produto);
    // Value of a money edit: the full value a rule put there while its text is unchanged, else the text.
    static Currency valor(const QLineEdit* e);
    static void definir(QLineEdit* e, Currency v, int decimais = 2);
    // The combo entry whose leading code (first n characters, blanks trimmed) is the given code.
    static void selecionarCodigo(QComboBox* c, const QString& codigo, int n);
    QByteArray imagemJpeg() const;
    QByteArray miniaturaJpeg() const;
    // The fields of every tab with the captions the screen shows beside them (line breaks and the
    // closing colon left out), in the order of the screen.
    QList<QPair<QWidget*, QString>> legendas() const;
    // What a field holds as the operator reads it: a box's text, a list's chosen entry, a memo's text.
    static QString textoDoCampo(const QWidget* campo);

protected:
    T_FrmProdutoBase(bool edicao, QWidget* owner);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Before the first showing the window takes the size its pages ask for, within the screen.
    void setVisible(bool visivel) override;
    void focarVermelho(std::initializer_list<QWidget*> campos);
    bool cancelando() const; // the focus went to the cancel button
    bool edicao_;
    // The row of "Confirmar" and "Cancelar" along the bottom (a form puts its notes at its left).
    class QHBoxLayout* linhaBotoes_ = nullptr;

private:
    void montar();
    QScrollArea* rolagem(QWidget* pagina);
    QWidget* montarBasico();
    QWidget* montarTributos();
    QWidget* montarFoto();
    void ligar();
    void ligarFiscal();
    QPixmap imagem_, miniatura_;
    QHash<QObject*, std::function<void()>> aoSair_, aoEntrar_;
    QList<QPair<QWidget*, QString>> legendas_;
    // Combos whose list is closed: the typed characters they take (none for most; Enter always passes).
    QHash<QObject*, QString> teclasAceitas_;
    void aceitarTeclas(QComboBox* c, const QString& aceitas = QString());
    bool dimensionado_ = false;
    bool emRegra_ = false; // a rule is running (its messages move the focus)
    // The margin formation was offered for the zero margin now in the field: leaving the field again
    // (the dialog gives the focus back to it) does not offer it again until the margin or the cost is
    // typed anew.
    bool margemOferecida_ = false;

protected:
    void margemNaoOferecida() { margemOferecida_ = false; }
};
