-- Upgrade of a master database made with an earlier db/master_schema.sql. Every row of the
-- library stays as it is; the upgrade only adds, but for the guesses an earlier upgrade wrote into
-- the record of fates (see below), which it takes away once. Run it on the master as its
-- administrator, with the programs of the team ended or idle:
--     mariadb -u root -p zemra_master < db/master_upgrade.sql
-- Running it again changes nothing: a master that has everything is left as it is (a revision a
-- program of an earlier version took out of review since gets what its rows prove). Its statements
-- run on MariaDB and on MySQL 8 (no INSERT ... SELECT reads its own table in a subquery: the
-- table's unique key and the order of the statements keep a revision's first row).
--
-- What it adds:
--  * the table `16_revision_fate` (see db/master_schema.sql) with its column `successor_made` and
--    its index on the successor (a master upgraded before they came gets them): what became of
--    each footprint and padstack revision that the review took out of its way (review state 3). A
--    program of an earlier version does not know the table and goes on without it.
--  * for a revision in review state 3 that has no row there yet, the row its rows prove, and
--    none where they prove nothing (the program then says it left review without a record of
--    how, and reads it as neither rejected nor replaced). What an earlier version wrote:
--    - its review noted the new revision it made of a revision in that revision's `_local`
--      column: a carry (a pending revision made on an older line than the active one, or on a
--      retired padstack revision, went on as a copy after the newest, with its uploader) and a
--      new footprint revision for a padstack approval (a copy of the active footprint, with the
--      reviewer as its uploader and the pins of the padstack on the approved revision). Both
--      were approved at once. A download notes a project id there, of an active revision;
--    - a user of the master group (group id 1) has every upload approved as it arrives;
--    - approving a footprint approves the padstack revisions its pins stand on;
--    - an approved revision leaves state 2 only when a newer revision of its name is approved.
--    So, in this order (a revision keeps the first row it gets):
--    1. the `_local` note names a newer revision of the same name and content (pins by name,
--       place and padstack name; layer rows on the same pads): `carried` onto it where it has
--       the same uploader, not of the master group, and a revision of the name lies between the
--       two or a pin moved to another padstack revision; `replaced` by it, made of it, where it
--       is a footprint whose note names a revision a master-group user made with a pin moved;
--    2. approved once and out of the way since, so `replaced`: an upload of the master group, a
--       revision such a note or a carry made, one a download reached (its `_local` column holds
--       a project id), a padstack revision an approved footprint revision stands on (one
--       replaced since counts). Its successor is named only where one newer revision of the
--       name could have replaced it (the only newer one no longer pending, and it is approved);
--       elsewhere it stays 0.
--    Every other revision in state 3 (a rejection, and one retired without any of these
--    marks) gets no row. The `_local` columns keep what they hold: downloads write them, and
--    nothing else reads them.

SET NAMES utf8mb4 COLLATE utf8mb4_bin;

CREATE TABLE IF NOT EXISTS `16_revision_fate` (
    `fate_id`        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `item_kind`      VARCHAR(16) NOT NULL,
    `revision_id`    INT NOT NULL,
    `fate`           VARCHAR(16) NOT NULL,
    `successor_id`   INT NOT NULL DEFAULT 0,
    `successor_made` INT NOT NULL DEFAULT 0,
    `usr_id`         INT NOT NULL DEFAULT 0,
    `date_time`      VARCHAR(32) NULL,
    UNIQUE KEY `idx_16_revision_fate_revision` (`item_kind`, `revision_id`),
    KEY `idx_16_revision_fate_successor` (`item_kind`, `successor_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- A record made before its column `successor_made` came was filled by the upgrade of that time,
-- which guessed where the rows proved nothing: it wrote `rejected` for every revision it could not
-- place, `replaced` by the name's newest active revision, and `carried` for every revision noted
-- as made of one of the same uploader, all without a user. The review never writes such a row:
-- it names the reviewer of each decision. Those guesses go once, before the column comes, and the
-- steps below write what the rows prove in their place; every row a decision wrote stays. MySQL has no ADD COLUMN IF NOT EXISTS: each statement below
-- is chosen by what the table holds.
SET @zemra_upgrade_step = (SELECT IF(COUNT(*) = 0,
    'DELETE FROM `16_revision_fate` WHERE usr_id = 0',
    'DO 0') FROM information_schema.columns WHERE table_schema = DATABASE()
    AND table_name = '16_revision_fate' AND column_name = 'successor_made');
PREPARE zemra_upgrade_step FROM @zemra_upgrade_step;
EXECUTE zemra_upgrade_step;
DEALLOCATE PREPARE zemra_upgrade_step;

-- The column and the index a record made before them lacks.
SET @zemra_upgrade_step = (SELECT IF(COUNT(*) = 0,
    'ALTER TABLE `16_revision_fate` ADD COLUMN `successor_made` INT NOT NULL DEFAULT 0 AFTER `successor_id`',
    'DO 0') FROM information_schema.columns WHERE table_schema = DATABASE()
    AND table_name = '16_revision_fate' AND column_name = 'successor_made');
PREPARE zemra_upgrade_step FROM @zemra_upgrade_step;
EXECUTE zemra_upgrade_step;
DEALLOCATE PREPARE zemra_upgrade_step;
SET @zemra_upgrade_step = (SELECT IF(COUNT(*) = 0,
    'ALTER TABLE `16_revision_fate` ADD KEY `idx_16_revision_fate_successor` (`item_kind`, `successor_id`)',
    'DO 0') FROM information_schema.statistics WHERE table_schema = DATABASE()
    AND table_name = '16_revision_fate' AND index_name = 'idx_16_revision_fate_successor');
PREPARE zemra_upgrade_step FROM @zemra_upgrade_step;
EXECUTE zemra_upgrade_step;
DEALLOCATE PREPARE zemra_upgrade_step;

-- 1. Footprint revisions whose `_local` note names a revision made of them: carried onto it, or
-- replaced by the new revision a padstack approval made of it.
INSERT IGNORE INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, successor_made, usr_id,
                                       date_time)
SELECT 'footprint', s_id, IF(carried, 'carried', 'replaced'), n_id, 1, IF(carried, 0, n_user), n_time
FROM (SELECT s_id, n_id, n_user, n_time, same_user AND NOT s_master AND (between_them OR moved) AS carried,
             n_master AND moved AS made_anew
      FROM (SELECT s.fp_reg_id AS s_id, n.fp_reg_id AS n_id, n.user_id AS n_user, n.date_time AS n_time,
                   n.user_id = s.user_id AS same_user,
                   EXISTS (SELECT 1 FROM usr_grp_mapping g WHERE g.usr_id = s.user_id AND g.usr_grp_id = 1)
                       AS s_master,
                   EXISTS (SELECT 1 FROM usr_grp_mapping g WHERE g.usr_id = n.user_id AND g.usr_grp_id = 1)
                       AS n_master,
                   EXISTS (SELECT 1 FROM `14_fp_master` b WHERE b.fp_name = s.fp_name
                           AND b.revision_number > s.revision_number AND b.revision_number < n.revision_number
                           AND b.review_status IN (2, 3)) AS between_them,
                   EXISTS (SELECT 1 FROM `15_fp_detail` sp INNER JOIN `15_fp_detail` np
                           ON np.fp_reg_id = n.fp_reg_id AND np.pinname <=> sp.pinname
                           AND np.point_x <=> sp.point_x AND np.point_y <=> sp.point_y
                           WHERE sp.fp_reg_id = s.fp_reg_id AND np.pds_reg_id <> sp.pds_reg_id) AS moved
            FROM `14_fp_master` s INNER JOIN `14_fp_master` n ON n.fp_reg_id = s.fp_reg_id_local
            WHERE s.review_status = 3 AND n.fp_name = s.fp_name AND n.revision_number > s.revision_number
              AND n.review_status IN (2, 3) AND n.zemfp_mnt_id <=> s.zemfp_mnt_id
              AND n.zemfp_pkg_id <=> s.zemfp_pkg_id AND n.comp_height <=> s.comp_height
              AND n.zem_unit_id <=> s.zem_unit_id AND n.total_pins <=> s.total_pins
              AND n.source <=> s.source
              AND (SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id = s.fp_reg_id) =
                  (SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id = n.fp_reg_id)
              AND NOT EXISTS (SELECT 1 FROM `15_fp_detail` sp LEFT JOIN `05_padstack_master` sps
                              ON sps.pds_reg_id = sp.pds_reg_id WHERE sp.fp_reg_id = s.fp_reg_id
                              AND NOT EXISTS (SELECT 1 FROM `15_fp_detail` np LEFT JOIN `05_padstack_master` nps
                                              ON nps.pds_reg_id = np.pds_reg_id WHERE np.fp_reg_id = n.fp_reg_id
                                              AND np.pinname <=> sp.pinname AND np.point_x <=> sp.point_x
                                              AND np.point_y <=> sp.point_y
                                              AND np.orientation <=> sp.orientation
                                              AND np.zemfp_mntside_id <=> sp.zemfp_mntside_id
                                              AND nps.pds_name <=> sps.pds_name))) AS facts) AS link
WHERE carried OR made_anew;

-- 1. The padstack twin: only a carry noted padstacks (the same layer rows on the same pads).
INSERT IGNORE INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, successor_made, usr_id,
                                       date_time)
SELECT 'padstack', s.pds_reg_id, 'carried', n.pds_reg_id, 1, 0, n.date_time
FROM `05_padstack_master` s INNER JOIN `05_padstack_master` n ON n.pds_reg_id = s.pds_reg_id_local
WHERE s.pds_review_status = 3 AND n.pds_name = s.pds_name AND n.revision_number > s.revision_number
  AND n.pds_review_status IN (2, 3) AND n.zempds_mnt_id <=> s.zempds_mnt_id AND n.user_id = s.user_id
  AND NOT EXISTS (SELECT 1 FROM usr_grp_mapping g WHERE g.usr_id = s.user_id AND g.usr_grp_id = 1)
  AND EXISTS (SELECT 1 FROM `05_padstack_master` b WHERE b.pds_name = s.pds_name
              AND b.revision_number > s.revision_number AND b.revision_number < n.revision_number
              AND b.pds_review_status IN (2, 3))
  AND (SELECT COUNT(*) FROM `06_padstack_detail` WHERE pds_reg_id = s.pds_reg_id) =
      (SELECT COUNT(*) FROM `06_padstack_detail` WHERE pds_reg_id = n.pds_reg_id)
  AND NOT EXISTS (SELECT 1 FROM `06_padstack_detail` sl WHERE sl.pds_reg_id = s.pds_reg_id AND NOT EXISTS
                  (SELECT 1 FROM `06_padstack_detail` nl WHERE nl.pds_reg_id = n.pds_reg_id
                   AND nl.zempds_layer_id = sl.zempds_layer_id AND nl.seq_id = sl.seq_id
                   AND nl.pad_id = sl.pad_id));

-- 2. Footprint revisions approved once: an upload of the master group, a revision the review
-- made (step 1 names them), one a download reached. Replaced.
INSERT IGNORE INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, successor_made, usr_id,
                                       date_time)
SELECT 'footprint', s.fp_reg_id, 'replaced',
       COALESCE((SELECT MIN(n.fp_reg_id) FROM `14_fp_master` n WHERE n.fp_name = s.fp_name
                 AND n.revision_number > s.revision_number AND n.review_status IN (2, 3)
                 HAVING COUNT(*) = 1 AND MIN(n.review_status) = 2), 0), 0, 0, NULL
FROM `14_fp_master` s LEFT JOIN `16_revision_fate` made ON made.item_kind = 'footprint'
  AND made.successor_id = s.fp_reg_id AND made.successor_made = 1
WHERE s.review_status = 3
  AND (s.fp_reg_id_local <> 0 OR made.fate_id IS NOT NULL
       OR EXISTS (SELECT 1 FROM usr_grp_mapping g WHERE g.usr_id = s.user_id AND g.usr_grp_id = 1));

-- 2. Padstack revisions approved once: an upload of the master group, one a carry made, one a
-- download reached, one an approved footprint revision stands on (approved now, or replaced since).
INSERT IGNORE INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, successor_made, usr_id,
                                       date_time)
SELECT 'padstack', s.pds_reg_id, 'replaced',
       COALESCE((SELECT MIN(n.pds_reg_id) FROM `05_padstack_master` n WHERE n.pds_name = s.pds_name
                 AND n.revision_number > s.revision_number AND n.pds_review_status IN (2, 3)
                 HAVING COUNT(*) = 1 AND MIN(n.pds_review_status) = 2), 0), 0, 0, NULL
FROM `05_padstack_master` s LEFT JOIN `16_revision_fate` made ON made.item_kind = 'padstack'
  AND made.successor_id = s.pds_reg_id AND made.successor_made = 1
  LEFT JOIN (`15_fp_detail` d INNER JOIN `16_revision_fate` fp ON fp.item_kind = 'footprint'
             AND fp.revision_id = d.fp_reg_id AND fp.fate = 'replaced') ON d.pds_reg_id = s.pds_reg_id
WHERE s.pds_review_status = 3
  AND (s.pds_reg_id_local <> 0 OR made.fate_id IS NOT NULL OR fp.fate_id IS NOT NULL
       OR EXISTS (SELECT 1 FROM usr_grp_mapping g WHERE g.usr_id = s.user_id AND g.usr_grp_id = 1)
       OR EXISTS (SELECT 1 FROM `15_fp_detail` a INNER JOIN `14_fp_master` fa ON fa.fp_reg_id = a.fp_reg_id
                  WHERE a.pds_reg_id = s.pds_reg_id AND fa.review_status = 2));
