#pragma once
// The record of the free NF-e emitter's TXT import layout (schema "1.10"): one text field per field of
// the layout, named by record and field, and the list of lines the operations append. Each operation
// reads the fields and appends its records; a record is its tag, "|", and every field followed by "|";
// the group openers "M", "N", "O", "Q", "S", "W" and "Y" are the bare letter. Every value loses its "|"
// and has each carriage return or line feed turned into a blank, so no value can split or shift a
// record. A fresh record is used for every invoice.

#include <QString>
#include <QStringList>
#include <initializer_list>

class TNfeTXT {
public:
    QStringList Memo;

    QString NotaFiscalQuantidade, aVersaoSchema, aID;
    // B
    QString bcUF, bcNF, bNatOp, bintPag, bmod, bserie, bnNF, bdEmi, bdSaiEnt, btpNF, bcMunFG, bTpImp, bTpEmis, bCDV,
        bTpAmb, bFinNFe, bProcEmi, bVerProc;
    // C (ending with the issuer's tax regime code CRT after the CNAE, as the emitter's import requires), C02, C05
    QString cxNome, cxFant, cIE, cIEST, cIM, cCNAE, cCRT, C02CNPJ;
    QString C05xLgr, C05nro, C05xCpl, C05xBairro, C05cMun, C05xMun, C05UF, C05CEP, C05cPais, C05xPais, C05fone;
    // E, E02, E03, E05
    QString exNome, eIE, eISUF, e02CNPJ, e03CPF;
    QString e05xLgr, e05nro, e05xCpl, e05xBairro, e05cMun, e05xMun, e05UF, e05CEP, e05cPais, e05xPais, e05fone;
    // F: written when fxLgr is set by the caller (the withdrawal street differs from the issuer's)
    bool fDevido = false;
    QString fCNPJ, fxLgr, fnro, fxCpl, fxBairro, fcMun, fxMun, fUF;
    // H, I, I25
    QString hnItem, hinfAdprod;
    QString icProd, icEAN, ixProd, iNCM, iEXTIPI, igenero, iCFOP, iuCom, iqCom, ivUnCom, ivProd, icEANTrib, iuTrib,
        iqTrib, ivUnTrib, ivFrete, ivSeg, ivDesc;
    QString i25nAdicao, i25nSeqAdic, i25cFabricante, i25vDescDI;
    // N (ICMS)
    QString norig, nCST, nmodBC, npRecBC, nvBC, npICMS, nvICMS, nmodBCST, npMVAST, npRedBCST, nvBCST, npICMSST,
        nvICMSST;
    // The Simples Nacional groups' own fields (credit allowed, ST retained before).
    QString npCredSN, nvCredICMSSN, nvBCSTRet, nvICMSSTRet;
    // O (IPI)
    QString oCST, ovIPI, ovBC, opIPI, ovUnid, oqUnid;
    // Q (PIS), S (COFINS)
    QString qCST, qvBC, qpPIS, qvPIS, qBCProd, qvAliqProd;
    QString sCST, svBC, spCOFINS, svCOFINS, sqBCProd, svAliqProd;
    // W02, W17, W23
    QString w02vBC, w02vICMS, w02vBCST, w02vST, w02vProd, w02vFrete, w02vSeg, w02vDesc, w02vII, w02vIPI, w02vPIS,
        w02vCOFINS, w02vOutro, w02vNF;
    QString w17vServ, w17vBC, w17vISS, w17vPIS, w17vCOFINS;
    QString w23vRetPis, w23vRetCOFINS, w23vRetCSLL, w23vBCIRRF, w23vIRRF, w23vBCRetPrev, w23vRetPrev;
    // X
    QString xmodFrete, x03xNome, x03IE, x03xEnder, x03xMun, x03UF, x04CNPJ, x05CPF;
    QString x11vServ, x11vBCRet, x11pICMSRet, x11vICMSRet, x11CFOP, x11cMunFG;
    QString x18placa, x18UF, x18RTNC, x22placa, x22UF, x22RTNC;
    QString x26qVol, x26esp, x26marca, x26nVol, x26pesoL, x26pesoB;
    // Y
    QString y02nFat, y02vOrig, y02vDesc, y02vLiq, y07nDup, y07dVenc, y07vDup;
    // Z
    QString zinfAdFisco, zinfCpl;

    // Clears the lines, then NOTAFISCAL, A, B, C, C02, C05, E, E02 or E03, E05, F when due.
    void CabecalhoNFe();
    // H and I of one item.
    void ItensNFe();
    // One I25.
    void ItensNFeAdicoes();
    // M, N and the ICMS record the situation calls for: a CST's group (N02 … N10) for the normal regime,
    // a CSOSN's (N10c … N10h) for a Simples Nacional issuer, which the emitter requires of every item.
    void ItensNFeICMS();
    // O and the IPI records of one row.
    void ItensNFeIPI();
    // Q and the PIS records of one row.
    void ItensNFePIS();
    // S and the COFINS records of one row.
    void ItensNFeCOFINS();
    // W, W02, W17 when there is a service total, W23, X, X03 to X22 when there is a carrier, X26.
    void TotaisNFe();
    // Y and Y02.
    void CobrancaNFe();
    // One Y07.
    void DuplicataNFe();
    // Z: the tax authority's field, then the complementary text as given.
    void InformacoesNFe();

    // A value as it goes into a field: "|" removed, each carriage return or line feed a blank.
    static QString limpo(const QString& valor);
    // Appends the record "tag|f1|f2|...|".
    void registro(const QString& tag, std::initializer_list<QString> campos);
};
