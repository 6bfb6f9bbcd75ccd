-- Paying and reversing payables: the payments of each run, the pending items of the administrative
-- cash, and the two runs themselves. A run works on the payables its workstation marked, locked for the
-- run, in one transaction: its expense, bank and payments rows and the state of the payables are
-- written together or not at all, and every row carries the run's own batch key.

-- One row per payment run (the total paid) or reversal run (minus the total reversed).
CREATE TABLE IF NOT EXISTS dbpagamentos (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_dbpagamentos_operador (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Pending items of the administrative cash (returned cheques and their counter-items); marcado with ip
-- names the workstation that marked an item on the pending-items screen.
CREATE TABLE IF NOT EXISTS pendencias (
  Id_inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  descricao TEXT NULL,
  data DATE NULL,
  setor VARCHAR(60) NOT NULL DEFAULT '',
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  resolvido CHAR(1) NOT NULL DEFAULT 'N',
  dataresolucao DATE NULL,
  marcado CHAR(1) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  KEY ix_pendencias_resolvido (resolvido, dataresolucao),
  KEY ix_pendencias_operador (operador, resolvido),
  KEY ix_pendencias_resolucao (operador, dataresolucao),
  KEY ix_pendencias_interpolador (interpolador)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The administrative cash sums per operator and period.
ALTER TABLE movcontasbanco ADD KEY IF NOT EXISTS ix_movcontasbanco_operador (operador, data);
ALTER TABLE movdespesas ADD KEY IF NOT EXISTS ix_movdespesas_opcxadm (OpCxAdm, data);

DELIMITER $$

-- Pays the payables marked by workstation p_ip. Returns one row: recusa (empty when paid, else the
-- message that refused the run), n (payables paid), total (their sum) and the run's batch key.
-- p_filial_lista is the branch of the list's filter (empty: every branch; the bank rows then carry
-- their payable's own branch and the payments row p_filial). p_sangria 'S' or 'N'; p_conta_banco
-- empty: no bank rows; p_juros not zero: one interest row on p_conta_juros / p_subconta_juros.
-- Joins a transaction of the caller; otherwise runs in its own.
CREATE OR REPLACE PROCEDURE payables_pay_marked(
  IN p_ip VARCHAR(15), IN p_operador VARCHAR(10), IN p_grupo VARCHAR(15), IN p_filial VARCHAR(5),
  IN p_filial_lista VARCHAR(5), IN p_data DATE, IN p_conta_banco VARCHAR(20), IN p_cheque BIGINT,
  IN p_sangria CHAR(1), IN p_juros DECIMAL(14,4), IN p_conta_juros VARCHAR(5), IN p_subconta_juros VARCHAR(5))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_pagos INT DEFAULT 0;
  DECLARE v_total DECIMAL(14,2) DEFAULT 0;
  DECLARE v_chave VARCHAR(8);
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

  SELECT COUNT(*), IFNULL(SUM(quitado = 'S'), 0), IFNULL(SUM(valor), 0) INTO v_n, v_pagos, v_total
    FROM (SELECT quitado, valor FROM contaspagar
           WHERE marcado = 'X' AND ip = p_ip AND cancelado = 'N' FOR UPDATE) m;
  IF v_pagos > 0 OR v_n = 0 THEN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    SELECT IF(v_pagos > 0, 'Documento já foi quitado, verifique! ', 'Marque um documento ! ') AS recusa,
           0 AS n, 0 AS total, '' AS interpolador;
  ELSE
    INSERT INTO interpoladores () VALUES ();
    SET v_chave = LPAD(UPPER(CONV(LAST_INSERT_ID(), 10, 36)), 8, '0');
    DELETE FROM interpoladores WHERE id = LAST_INSERT_ID();

    INSERT INTO movdespesas (id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador, historico,
                             descricaoconta, descricaosubconta, sangria, contabancaria, cheque, interpolador,
                             datafiscal)
      SELECT p_ip, p_grupo, p_filial, CURDATE(), valor, conta, subconta, despesa, p_operador,
             LEFT(CONCAT(empresa, '- C.P.', ' doc.', documento), 70), descricao, descricaosubconta, p_sangria,
             p_conta_banco, p_cheque, v_chave, CURDATE()
        FROM contaspagar
       WHERE marcado = 'X' AND ip = p_ip AND cancelado = 'N' AND conta <> ''
       ORDER BY Codigo;

    IF p_conta_banco <> '' THEN
      INSERT INTO movcontasbanco (codigofilial, conta, movimento, valordebito, data, historico, operador, cheque,
                                  interpolador)
        SELECT IF(p_filial_lista = '', CodigoFilial, p_filial_lista), p_conta_banco, 'debito', valor, CURDATE(),
               LEFT(CONCAT('CP: ', empresa, ' ', documento), 100), p_operador, p_cheque, v_chave
          FROM contaspagar
         WHERE marcado = 'X' AND ip = p_ip AND cancelado = 'N'
         ORDER BY Codigo;
    END IF;

    INSERT INTO dbpagamentos (codigofilial, valor, data, operador)
      VALUES (IF(p_filial_lista = '', p_filial, p_filial_lista), v_total, p_data, p_operador);

    IF p_juros <> 0 THEN
      INSERT INTO movdespesas (id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador, historico,
                               descricaoconta, descricaosubconta, sangria, contabancaria, interpolador, datafiscal)
        VALUES (p_ip, p_grupo, p_filial, CURDATE(), ROUND(p_juros, 2), p_conta_juros, p_subconta_juros,
                IFNULL((SELECT despesa FROM despesasub WHERE idconta = p_conta_juros
                          AND idsubconta = p_subconta_juros AND codigofilial = p_filial LIMIT 1), 'S'),
                p_operador, 'Origem Contas a Pagar Juros ',
                IFNULL((SELECT descricao FROM despesas WHERE conta = p_conta_juros
                          AND codigofilial = p_filial LIMIT 1), ''),
                IFNULL((SELECT descricao FROM despesasub WHERE idconta = p_conta_juros
                          AND idsubconta = p_subconta_juros AND codigofilial = p_filial LIMIT 1), ''),
                p_sangria, '', v_chave, CURDATE());
    END IF;

    UPDATE contaspagar
       SET contabancaria = IF(p_conta_banco <> '', p_conta_banco, contabancaria),
           cheque = IF(p_conta_banco <> '', p_cheque, cheque),
           quitado = 'S', marcado = '', dataPagamento = p_data, interpolador = v_chave, usuario = p_operador
     WHERE marcado = 'X' AND ip = p_ip AND cancelado = 'N';

    IF v_propria = 1 THEN
      COMMIT;
    END IF;
    SELECT '' AS recusa, v_n AS n, v_total AS total, v_chave AS interpolador;
  END IF;
END$$

-- Reverses the paid payables marked by workstation p_ip: a negative expense per payable with an expense
-- account (its sangria the payment's when p_caixa_aberto is 'S', else 'N'), a bank credit per payable
-- paid from a bank account, minus the total in dbpagamentos, and the payables open again. Returns the
-- row of payables_pay_marked.
CREATE OR REPLACE PROCEDURE payables_reverse_marked(
  IN p_ip VARCHAR(15), IN p_operador VARCHAR(10), IN p_grupo VARCHAR(15), IN p_filial VARCHAR(5),
  IN p_filial_lista VARCHAR(5), IN p_data DATE, IN p_caixa_aberto CHAR(1))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_abertos INT DEFAULT 0;
  DECLARE v_total DECIMAL(14,2) DEFAULT 0;
  DECLARE v_chave VARCHAR(8);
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

  SELECT COUNT(*), IFNULL(SUM(quitado <> 'S'), 0), IFNULL(SUM(valor), 0) INTO v_n, v_abertos, v_total
    FROM (SELECT quitado, valor FROM contaspagar
           WHERE marcado = 'X' AND ip = p_ip AND cancelado = 'N' FOR UPDATE) m;
  IF v_abertos > 0 OR v_n = 0 THEN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    SELECT IF(v_abertos > 0, 'Existem documentos não quitados marcados, verifique! ', 'Marque um documento! ')
             AS recusa, 0 AS n, 0 AS total, '' AS interpolador;
  ELSE
    INSERT INTO interpoladores () VALUES ();
    SET v_chave = LPAD(UPPER(CONV(LAST_INSERT_ID(), 10, 36)), 8, '0');
    DELETE FROM interpoladores WHERE id = LAST_INSERT_ID();

    INSERT INTO movdespesas (id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador, historico,
                             descricaoconta, descricaosubconta, sangria, contabancaria, interpolador, datafiscal)
      SELECT p_ip, p_grupo, p_filial, CURDATE(), -c.valor, c.conta, c.subconta, c.despesa, p_operador,
             LEFT(CONCAT(c.empresa, '- C.P.'), 70), c.descricao, c.descricaosubconta,
             IF(p_caixa_aberto = 'S',
                IFNULL((SELECT d.sangria FROM movdespesas d WHERE d.interpolador = c.interpolador
                          AND c.interpolador <> '' ORDER BY d.id_inc LIMIT 1), 'N'), 'N'),
             '', v_chave, CURDATE()
        FROM contaspagar c
       WHERE c.marcado = 'X' AND c.ip = p_ip AND c.cancelado = 'N' AND c.conta <> ''
       ORDER BY c.Codigo;

    INSERT INTO movcontasbanco (codigofilial, conta, movimento, valorcredito, data, historico, operador,
                                interpolador)
      SELECT IF(p_filial_lista = '', CodigoFilial, p_filial_lista), contabancaria, 'credito', valor, CURDATE(),
             LEFT(CONCAT('CP: Estorno ', empresa), 100), p_operador, v_chave
        FROM contaspagar
       WHERE marcado = 'X' AND ip = p_ip AND cancelado = 'N' AND contabancaria <> ''
       ORDER BY Codigo;

    INSERT INTO dbpagamentos (codigofilial, valor, data, operador)
      VALUES (IF(p_filial_lista = '', p_filial, p_filial_lista), -v_total, p_data, p_operador);

    UPDATE contaspagar
       SET quitado = 'N', marcado = '', interpolador = v_chave, usuario = p_operador, dataPagamento = CURDATE()
     WHERE marcado = 'X' AND ip = p_ip AND cancelado = 'N';

    IF v_propria = 1 THEN
      COMMIT;
    END IF;
    SELECT '' AS recusa, v_n AS n, v_total AS total, v_chave AS interpolador;
  END IF;
END$$

DELIMITER ;
