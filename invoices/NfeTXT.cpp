/*
 * Turns the fields a caller has filled in into the lines of a pipe-delimited text, collected in
 * Memo. Records with fields go through registro, which cleans each value with limpo, while the
 * group openers are appended bare. CabecalhoNFe empties Memo and so has to run first; the other
 * operations append in the order they are called, which makes the caller responsible for the
 * sequence of items, taxes, totals and billing. No operation resets the fields, so a value left
 * from one item is written again for the next unless it is overwritten.
 */
#include "invoices/NfeTXT.h"

QString TNfeTXT::limpo(const QString& valor)
{
    QString v = valor;
    // The separator is dropped, not replaced: "A|B" becomes "AB".
    v.remove(QLatin1Char('|'));
    // Each line break character is replaced one for one, so the length does not change during the
    // loop and a CR LF pair leaves two blanks.
    for (qsizetype i = 0; i < v.size(); ++i)
        if (v.at(i) == u'\r' || v.at(i) == u'\n')
            v[i] = u' ';
    return v;
}

void TNfeTXT::registro(const QString& tag, std::initializer_list<QString> campos)
{
    // An empty value still gets its separator, because fields are recognised by position: tag "T"
    // with "a", "" and "b" gives "T|a||b|". The tag is written as it stands, without cleaning.
    QString l = tag + QLatin1Char('|');
    for (const QString& c : campos)
        l += limpo(c) + QLatin1Char('|');
    Memo.append(l);
}

void TNfeTXT::CabecalhoNFe()
{
    // Only the lines are dropped here; the fields keep whatever the caller has set.
    Memo.clear();
    registro(QStringLiteral("NOTAFISCAL"), {NotaFiscalQuantidade});
    registro(QStringLiteral("A"), {aVersaoSchema, aID});
    // The order inside the braces is the order in the output line, so a field inserted or moved
    // here shifts all those after it.
    registro(QStringLiteral("B"), {bcUF, bcNF, bNatOp, bintPag, bmod, bserie, bnNF, bdEmi, bdSaiEnt, btpNF, bcMunFG,
                                   bTpImp, bTpEmis, bCDV, bTpAmb, bFinNFe, bProcEmi, bVerProc});
    registro(QStringLiteral("C"), {cxNome, cxFant, cIE, cIEST, cIM, cCNAE, cCRT});
    registro(QStringLiteral("C02"), {C02CNPJ});
    registro(QStringLiteral("C05"), {C05xLgr, C05nro, C05xCpl, C05xBairro, C05cMun, C05xMun, C05UF, C05CEP, C05cPais,
                                     C05xPais, C05fone});
    registro(QStringLiteral("E"), {exNome, eIE, eISUF});
    // Exactly one of the two records is written. The CNPJ wins when both are filled, and with both
    // empty the line is "E03||".
    if (!e02CNPJ.isEmpty())
        registro(QStringLiteral("E02"), {e02CNPJ});
    else
        registro(QStringLiteral("E03"), {e03CPF});
    registro(QStringLiteral("E05"), {e05xLgr, e05nro, e05xCpl, e05xBairro, e05cMun, e05xMun, e05UF, e05CEP, e05cPais,
                                     e05xPais, e05fone});
    // The flag alone decides; the F fields are not examined, so a caller that fills them must also
    // set fDevido.
    if (fDevido)
        registro(QStringLiteral("F"), {fCNPJ, fxLgr, fnro, fxCpl, fxBairro, fcMun, fxMun, fUF});
}

void TNfeTXT::ItensNFe()
{
    registro(QStringLiteral("H"), {hnItem, hinfAdprod});
    registro(QStringLiteral("I"), {icProd, icEAN, ixProd, iNCM, iEXTIPI, igenero, iCFOP, iuCom, iqCom, ivUnCom, ivProd,
                                   icEANTrib, iuTrib, iqTrib, ivUnTrib, ivFrete, ivSeg, ivDesc});
}

void TNfeTXT::ItensNFeAdicoes()
{
    registro(QStringLiteral("I25"), {i25nAdicao, i25nSeqAdic, i25cFabricante, i25vDescDI});
}

void TNfeTXT::ItensNFeICMS()
{
    // Both openers are written before the situation is examined, so a code matched by none of the
    // branches below leaves them without a record.
    Memo.append(QStringLiteral("M"));
    Memo.append(QStringLiteral("N"));
    // Codes are compared as exact text, and CST zero is expected as "0" and written as "00".
    // Situations that share a layout also share a branch and write their own code: 40, 41 and 50
    // all use N06. The field lists look alike but cannot be merged freely: 900 writes nvBC before
    // npRecBC, while 70 and 90 write them the other way round.
    const QString& c = nCST;
    if (c == QLatin1String("0"))
        registro(QStringLiteral("N02"), {norig, QStringLiteral("00"), nmodBC, nvBC, npICMS, nvICMS});
    else if (c == QLatin1String("10"))
        registro(QStringLiteral("N03"), {norig, QStringLiteral("10"), nmodBC, nvBC, npICMS, nvICMS, nmodBCST, npMVAST,
                                         npRedBCST, nvBCST, npICMSST, nvICMSST});
    else if (c == QLatin1String("20"))
        registro(QStringLiteral("N04"), {norig, QStringLiteral("20"), nmodBC, npRecBC, nvBC, npICMS, nvICMS});
    else if (c == QLatin1String("30"))
        registro(QStringLiteral("N05"),
                 {norig, QStringLiteral("30"), nmodBCST, npMVAST, npRedBCST, nvBCST, npICMSST, nvICMSST});
    else if (c == QLatin1String("40") || c == QLatin1String("41") || c == QLatin1String("50"))
        registro(QStringLiteral("N06"), {norig, c});
    else if (c == QLatin1String("51"))
        registro(QStringLiteral("N07"), {norig, QStringLiteral("51"), nmodBC, npRecBC, nvBC, npICMS, nvICMS});
    else if (c == QLatin1String("60"))
        registro(QStringLiteral("N08"), {norig, QStringLiteral("60"), nmodBC, npRecBC, nvBC, npICMS, nvICMS});
    else if (c == QLatin1String("70") || c == QLatin1String("90"))
        registro(c == QLatin1String("70") ? QStringLiteral("N09") : QStringLiteral("N10"),
                 {norig, c, nmodBC, npRecBC, nvBC, npICMS, nvICMS, nmodBCST, npMVAST, npRedBCST, nvBCST, npICMSST,
                  nvICMSST});
    // The Simples Nacional situations (CSOSN), each in its group.
    else if (c == QLatin1String("101"))
        registro(QStringLiteral("N10c"), {norig, c, npCredSN, nvCredICMSSN});
    else if (c == QLatin1String("102") || c == QLatin1String("103") || c == QLatin1String("300") ||
             c == QLatin1String("400"))
        registro(QStringLiteral("N10d"), {norig, c});
    else if (c == QLatin1String("201"))
        registro(QStringLiteral("N10e"), {norig, c, nmodBCST, npMVAST, npRedBCST, nvBCST, npICMSST, nvICMSST, npCredSN,
                                          nvCredICMSSN});
    else if (c == QLatin1String("202") || c == QLatin1String("203"))
        registro(QStringLiteral("N10f"), {norig, c, nmodBCST, npMVAST, npRedBCST, nvBCST, npICMSST, nvICMSST});
    else if (c == QLatin1String("500"))
        registro(QStringLiteral("N10g"), {norig, c, nvBCSTRet, nvICMSSTRet});
    else if (c == QLatin1String("900"))
        registro(QStringLiteral("N10h"), {norig, c, nmodBC, nvBC, npRecBC, npICMS, nvICMS, nmodBCST, npMVAST,
                                          npRedBCST, nvBCST, npICMSST, nvICMSST, npCredSN, nvCredICMSSN});
}

void TNfeTXT::ItensNFeIPI()
{
    Memo.append(QStringLiteral("O"));
    // These codes are expected with two digits, unlike the single-digit ones of ICMS, PIS and
    // COFINS. The two lists have no code in common, so one call never writes both O07 and O08.
    static const QStringList tributados{QStringLiteral("00"), QStringLiteral("49"), QStringLiteral("50"),
                                        QStringLiteral("99")};
    static const QStringList naoTributados{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                           QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("51"),
                                           QStringLiteral("52"), QStringLiteral("53"), QStringLiteral("54"),
                                           QStringLiteral("55")};
    // Only an empty text and exactly "0.00" count as zero; "0" or "0.0000" would be taken as a
    // value and written.
    const auto zero = [](const QString& v) { return v.isEmpty() || v == QLatin1String("0.00"); };
    if (tributados.contains(oCST))
        registro(QStringLiteral("O07"), {oCST, ovIPI});
    // O10 and O11 depend on their amounts and not on the situation. With oCST "50", ovIPI "5.00",
    // ovBC "100.00", opIPI "5.00" and ovUnid empty, the lines are "O", "O07|50|5.00|" and
    // "O10|100.00|5.00|".
    if (!zero(ovBC))
        registro(QStringLiteral("O10"), {ovBC, opIPI});
    if (!zero(ovUnid))
        registro(QStringLiteral("O11"), {ovUnid, oqUnid});
    if (naoTributados.contains(oCST))
        registro(QStringLiteral("O08"), {oCST});
}

namespace {

// The CST 4 to 9 of PIS and COFINS, written with its leading zero.
bool cstSemIncidencia(const QString& c)
{
    return c == QLatin1String("4") || c == QLatin1String("6") || c == QLatin1String("7") || c == QLatin1String("8") ||
           c == QLatin1String("9");
}

} // namespace

void TNfeTXT::ItensNFePIS()
{
    Memo.append(QStringLiteral("Q"));
    // The situation arrives without its leading zero, which is added on writing: "1" with base
    // "100.00", rate "1.65" and amount "1.65" gives "Q02|01|100.00|1.65|1.65|".
    if (qCST == QLatin1String("1") || qCST == QLatin1String("2"))
        registro(QStringLiteral("Q02"), {QStringLiteral("0") + qCST, qvBC, qpPIS, qvPIS});
    else if (qCST == QLatin1String("3"))
        registro(QStringLiteral("Q03"), {QStringLiteral("0") + qCST, qBCProd, qvAliqProd, qvPIS});
    else if (cstSemIncidencia(qCST))
        registro(QStringLiteral("Q04"), {QStringLiteral("0") + qCST});
    else if (qCST == QLatin1String("99")) {
        registro(QStringLiteral("Q05"), {qCST, qvPIS});
        registro(QStringLiteral("Q07"), {qvBC, qpPIS});
        registro(QStringLiteral("Q10"), {qBCProd, qvAliqProd});
    }
}

void TNfeTXT::ItensNFeCOFINS()
{
    Memo.append(QStringLiteral("S"));
    // The situation is chosen as for PIS, from sCST: "3" with quantity "10", rate "0.50" and
    // amount "5.00" gives "S03|03|10|0.50|5.00|".
    if (sCST == QLatin1String("1") || sCST == QLatin1String("2"))
        registro(QStringLiteral("S02"), {QStringLiteral("0") + sCST, svBC, spCOFINS, svCOFINS});
    else if (sCST == QLatin1String("3"))
        registro(QStringLiteral("S03"), {QStringLiteral("0") + sCST, sqBCProd, svAliqProd, svCOFINS});
    else if (cstSemIncidencia(sCST))
        registro(QStringLiteral("S04"), {QStringLiteral("0") + sCST});
    else if (sCST == QLatin1String("99"))
        registro(QStringLiteral("S05"), {sCST, svCOFINS, svBC, spCOFINS, sqBCProd, svAliqProd});
}

void TNfeTXT::TotaisNFe()
{
    Memo.append(QStringLiteral("W"));
    registro(QStringLiteral("W02"), {w02vBC, w02vICMS, w02vBCST, w02vST, w02vProd, w02vFrete, w02vSeg, w02vDesc, w02vII,
                                     w02vIPI, w02vPIS, w02vCOFINS, w02vOutro, w02vNF});
    // Only an empty service total leaves W17 out; a total of "0.00" still writes it.
    if (!w17vServ.isEmpty())
        registro(QStringLiteral("W17"), {w17vServ, w17vBC, w17vISS, w17vPIS, w17vCOFINS});
    registro(QStringLiteral("W23"),
             {w23vRetPis, w23vRetCOFINS, w23vRetCSLL, w23vBCIRRF, w23vIRRF, w23vBCRetPrev, w23vRetPrev});
    registro(QStringLiteral("X"), {xmodFrete});
    // The carrier's name is the switch for X03 to X22: without it, the other carrier fields are
    // ignored even when filled.
    if (!x03xNome.isEmpty()) {
        // The state goes before the municipality here, the reverse of their declaration order.
        registro(QStringLiteral("X03"), {x03xNome, x03IE, x03xEnder, x03UF, x03xMun});
        // The CNPJ wins over the CPF, and with both empty neither record is written, unlike E02
        // and E03 in the header.
        if (!x04CNPJ.isEmpty())
            registro(QStringLiteral("X04"), {x04CNPJ});
        else if (!x05CPF.isEmpty())
            registro(QStringLiteral("X05"), {x05CPF});
        if (x11vServ != QLatin1String("0.00"))
            registro(QStringLiteral("X11"), {x11vServ, x11vBCRet, x11pICMSRet, x11vICMSRet, x11CFOP, x11cMunFG});
        registro(QStringLiteral("X18"), {x18placa, x18UF, x18RTNC});
        registro(QStringLiteral("X22"), {x22placa, x22UF, x22RTNC});
    }
    // Outside the carrier test, so the volumes are written for an invoice without a carrier too.
    registro(QStringLiteral("X26"), {x26qVol, x26esp, x26marca, x26nVol, x26pesoL, x26pesoB});
}

void TNfeTXT::CobrancaNFe()
{
    // Writes the group opener, so it has to be called before the first DuplicataNFe, which adds
    // only its own Y07.
    Memo.append(QStringLiteral("Y"));
    registro(QStringLiteral("Y02"), {y02nFat, y02vOrig, y02vDesc, y02vLiq});
}

void TNfeTXT::DuplicataNFe()
{
    registro(QStringLiteral("Y07"), {y07nDup, y07dVenc, y07vDup});
}

void TNfeTXT::InformacoesNFe()
{
    // Line breaks in the complementary text become blanks in registro, so a text of several lines
    // still makes one Z record.
    registro(QStringLiteral("Z"), {zinfAdFisco, zinfCpl});
}
