-- Registration of an item at the cash desk, once the fiscal printer has accepted it: the item's work
-- row in vendas and the coupon's next item number in vendascupom, written together in one call, so
-- that the desk needs one round trip to the server to write an item.

DELIMITER $$

-- Writes the item's row and moves the workstation's coupon counter past it; all or nothing. Inside a
-- transaction of the caller it joins it; otherwise it runs in its own.
CREATE OR REPLACE PROCEDURE RegistrarItemVenda(
  IN p_id VARCHAR(100), IN p_filial VARCHAR(100), IN p_operador VARCHAR(100),
  IN p_codigo VARCHAR(100), IN p_produto VARCHAR(200),
  IN p_quantidade DECIMAL(20,5), IN p_preco DECIMAL(20,5), IN p_custo DECIMAL(20,5),
  IN p_total DECIMAL(20,4), IN p_nrcontrole INT,
  IN p_descontovalor DECIMAL(20,4), IN p_descontoperc DECIMAL(20,4),
  IN p_codigofiscal VARCHAR(100), IN p_codigobarras VARCHAR(100), IN p_unidade VARCHAR(100),
  IN p_icms INT, IN p_reducao DECIMAL(20,4), IN p_tributacao VARCHAR(100))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;

  INSERT INTO vendas (codigofilial, operador, data, codigo, produto, quantidade, preco, precooriginal, custo,
                      id, total, vendedor, nrcontrole, descontovalor, descontoperc, codigofiscal, codigobarras,
                      unidade, icms, percentualRedBaseCalcICMS, tributacao)
  VALUES (p_filial, p_operador, current_date, p_codigo, p_produto, p_quantidade, p_preco, p_preco, p_custo,
          p_id, p_total, '000', p_nrcontrole, p_descontovalor, p_descontoperc, p_codigofiscal, p_codigobarras,
          p_unidade, p_icms, p_reducao, p_tributacao);
  -- The coupon opens with the first item, and the sale takes its own key then.
  -- The item is counted under the sale's key (a new key starts the count again). The assignments run
  -- in order, so the key is set last, after the others have read whether it was there.
  INSERT INTO vendascupom (id, cupomaberto, proximoitem, chavevenda, itens, chavegravada)
  VALUES (p_id, 'S', p_nrcontrole + 1, UUID(), 1, NULL)
    ON DUPLICATE KEY UPDATE cupomaberto = 'S', proximoitem = GREATEST(proximoitem, p_nrcontrole + 1),
                            itens = IF(chavevenda IS NULL, 1, itens + 1), chavegravada = NULL,
                            chavevenda = COALESCE(chavevenda, VALUES(chavevenda));

  IF v_propria = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;
