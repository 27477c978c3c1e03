/*
 * Holds the compiled-in rows of id and text that Catalogue::Instance turns into its lookup table.
 * The texts take the shapes the Catalogue parsers read: key lists of "key|descriptorId" lines each
 * ended by a line feed, item entries "SECTION=label~help|firstDescriptor|image", key descriptors
 * made of a type code, fields split by "|", then ";" and a description, node descriptions starting
 * with "C", and plain "NAME=TEXT" choices. Consecutive ids form the runs that ChoiceIds and KeyRun
 * walk, and each run ends at the first id that has no row.
 */
#include "core/catalogue/CatalogueData.h"

// The catalogue's entries, sorted by id. Ids without a row are absent; the gaps end the runs. Key
// lists are one line per key, each ended by a line feed. The key runs of the items come from the
// generated file included in the middle (tools/gen_catalogue_runs.py).

namespace tacticon {
namespace {

// Row order here does not decide lookups, because the Catalogue constructor sorts by id; only for
// a repeated id does the earlier row win. The runs depend on ids being consecutive: descriptor
// 10007 "L1040|1056|1045" walks the seventeen crate bonuses 1040 to 1056, while descriptor 10004
// "L2100|2226|2100" stops at 2123 because 2124 has no row. Key-list lines name their descriptor
// ids one by one, so a list may point anywhere; group 206 points at 10081 to 10087.
constexpr CatalogueRow kRows[] = {
    // Key lists of the ten groups of the General section
    {200, "CrateMinimum|10000\n"
          "CrateMaximum|10001\n"
          "CrateRadius|10002\n"
          "CrateRegen|10003\n"
          "UnitCrateType|10004\n"
          "WaterCrateChance|10005\n"
          "SoloCrateMoney|10006\n"
          "SilverCrate|10007\n"
          "WaterCrate|10008\n"
          "WoodCrate|10009\n"},
    {201, "ChronoDuration|10010\n"
          "ChronoKillCargo|10011\n"
          "ChronoTechLevel|10012\n"
          "GPSTechLevel|10013\n"
          "GapRadius|10014\n"
          "GapRegenInterval|10015\n"
          "IronCurtain|10016\n"
          "ParaTech|10017\n"
          "ParabombTech|10018\n"
          "RadarJamRadius|10019\n"
          "SpyPlaneTech|10020\n"
          "BadgerBombCount|10021\n"},
    {202, "QuakeChance|10022\n"
          "QuakeDamage|10023\n"
          "VortexChance|10024\n"
          "VortexDamage|10025\n"
          "VortexRange|10026\n"
          "VortexSpeed|10027\n"},
    {203, "RefundPercent|10028\n"
          "ReloadRate|10029\n"
          "RepairPercent|10030\n"
          "RepairRate|10031\n"
          "RepairStep|10032\n"
          "URepairPercent|10033\n"
          "URepairStep|10034\n"},
    {204, "TurboBoost|10035\n"
          "APMineDamage|10036\n"
          "AVMineDamage|10037\n"
          "AtomDamage|10038\n"
          "BallisticScatter|10039\n"
          "BridgeStrength|10040\n"
          "C4Delay|10041\n"
          "Crush|10042\n"
          "ExpSpread|10043\n"
          "FireSupress|10044\n"
          "HomingScatter|10045\n"
          "MaxDamage|10046\n"
          "MinDamage|10047\n"
          "OreExplosive|10048\n"
          "PlayerAutoCrush|10049\n"
          "PlayerReturnFire|10050\n"
          "PlayerScatter|10051\n"
          "ProneDamage|10052\n"
          "TreeTargeting|10053\n"
          "Incoming|10054\n"},
    {205, "BailCount|10055\n"
          "BuildSpeed|10056\n"
          "BuildupTime|10057\n"
          "GemValue|10058\n"
          "GoldValue|10059\n"
          "GrowthRate|10060\n"
          "OreGrows|10061\n"
          "OreSpreads|10062\n"
          "OreTruckRate|10063\n"
          "SeparateAircraft|10064\n"
          "SurvivorRate|10065\n"},
    {206, "CurleyShuffle|10081\n"
          "BaseBias|10082\n"
          "BaseDefenseDelay|10083\n"
          "CloseEnough|10084\n"
          "DamageDelay|10085\n"
          "GameSpeedBias|10086\n"
          "LZScanRadius|10087\n"},
    {207, "AllyReveal|10066\n"
          "ConditionRed|10067\n"
          "ConditionYellow|10068\n"
          "DropZoneRadius|10069\n"
          "EnemyHealth|10070\n"
          "Gravity|10071\n"
          "IdleActionFrequency|10072\n"
          "MessageDelay|10073\n"
          "MovieTime|10074\n"
          "NamedCivilians|10075\n"
          "SavourDelay|10076\n"
          "ShroudRate|10077\n"
          "SpeakDelay|10078\n"
          "TimerWarning|10079\n"
          "FlashLowPower|10080\n"},
    {208, "MineAware|10088\n"
          "Stray|10089\n"
          "SubmergeDelay|10090\n"
          "SuspendDelay|10091\n"
          "SuspendPriority|10092\n"
          "TeamDelay|10093\n"},
    {209, "FineDiffControl|10094\n"
          "MCVUndeploy|10095\n"},

    // Key lists of the flat sections: multiplayer defaults, recharge, AI, IQ, the eight countries,
    // the three difficulty levels, power-ups
    {300, "Money|10115\n"
          "MaxMoney|10116\n"
          "ShadowGrow|10117\n"
          "Bases|10118\n"
          "OreGrows|10119\n"
          "Crates|10120\n"
          "AIPlayers|10121\n"
          "CaptureTheFlag|10122\n"},
    {301, "Chrono|10123\n"
          "GPS|10124\n"
          "IronCurtain|10125\n"
          "Nuke|10126\n"
          "ParaBomb|10127\n"
          "Paratrooper|10128\n"
          "Saboteur|10129\n"
          "Sonar|10130\n"
          "SpyPlane|10131\n"},
    {302, "AttackInterval|10152\n"
          "AttackDelay|10153\n"
          "PatrolScan|10154\n"
          "CreditReserve|10155\n"
          "PathDelay|10156\n"
          "OreNearScan|10157\n"
          "OreFarScan|10158\n"
          "AutocreateTime|10159\n"
          "InfantryReserve|10160\n"
          "InfantryBaseMult|10161\n"
          "PowerSurplus|10162\n"
          "BaseSizeAdd|10163\n"
          "RefineryRatio|10164\n"
          "RefineryLimit|10165\n"
          "BarracksRatio|10166\n"
          "BarracksLimit|10167\n"
          "WarRatio|10168\n"
          "WarLimit|10169\n"
          "DefenseRatio|10170\n"
          "DefenseLimit|10171\n"
          "AARatio|10172\n"
          "AALimit|10173\n"
          "TeslaRatio|10174\n"
          "TeslaLimit|10175\n"
          "HelipadRatio|10176\n"
          "HelipadLimit|10177\n"
          "AirstripRatio|10178\n"
          "AirstripLimit|10179\n"
          "CompEasyBonus|10180\n"
          "Paranoid|10181\n"
          "PowerEmergency|10182\n"},
    {303, "MaxIQLevels|10183\n"
          "SuperWeapons|10184\n"
          "Production|10185\n"
          "GuardArea|10186\n"
          "RepairSell|10187\n"
          "AutoCrush|10188\n"
          "Scatter|10189\n"
          "ContentScan|10190\n"
          "Aircraft|10191\n"
          "Harvester|10192\n"
          "SellBack|10193\n"},
    {304, "Firepower|10194\n"
          "Groundspeed|10195\n"
          "Airspeed|10196\n"
          "Armor|10197\n"
          "ROF|10198\n"
          "Cost|10199\n"
          "BuildTime|10200\n"},
    {305, "Firepower|10201\n"
          "Groundspeed|10202\n"
          "Airspeed|10203\n"
          "Armor|10204\n"
          "ROF|10205\n"
          "Cost|10206\n"
          "BuildTime|10207\n"},
    {306, "Firepower|10209\n"
          "Groundspeed|10210\n"
          "Airspeed|10211\n"
          "Armor|10212\n"
          "ROF|10213\n"
          "Cost|10214\n"
          "BuildTime|10215\n"},
    {307, "Firepower|10216\n"
          "Groundspeed|10217\n"
          "Airspeed|10218\n"
          "Armor|10219\n"
          "ROF|10220\n"
          "Cost|10221\n"
          "BuildTime|10222\n"},
    {308, "Firepower|10223\n"
          "Groundspeed|10224\n"
          "Airspeed|10225\n"
          "Armor|10226\n"
          "ROF|10227\n"
          "Cost|10228\n"
          "BuildTime|10229\n"},
    {309, "Firepower|10230\n"
          "Groundspeed|10231\n"
          "Airspeed|10232\n"
          "Armor|10233\n"
          "ROF|10234\n"
          "Cost|10235\n"
          "BuildTime|10236\n"},
    {310, "Firepower|10237\n"
          "Groundspeed|10238\n"
          "Airspeed|10239\n"
          "Armor|10240\n"
          "ROF|10241\n"
          "Cost|10242\n"
          "BuildTime|10243\n"},
    {311, "Firepower|10244\n"
          "Groundspeed|10245\n"
          "Airspeed|10246\n"
          "Armor|10247\n"
          "ROF|10248\n"
          "Cost|10249\n"
          "BuildTime|10250\n"},
    {312, "Airspeed|10300\n"
          "Armor|10301\n"
          "BuildDelay|10302\n"
          "BuildSlowdown|10303\n"
          "BuildTime|10304\n"
          "ContentScan|10305\n"
          "Cost|10306\n"
          "DestroyWalls|10307\n"
          "Firepower|10308\n"
          "Groundspeed|10311\n"
          "RepairDelay|10309\n"
          "ROF|10310\n"},
    {313, "Airspeed|10320\n"
          "Armor|10321\n"
          "BuildDelay|10322\n"
          "BuildSlowdown|10323\n"
          "BuildTime|10324\n"
          "ContentScan|10325\n"
          "Cost|10326\n"
          "DestroyWalls|10327\n"
          "Firepower|10328\n"
          "Groundspeed|10331\n"
          "RepairDelay|10329\n"
          "ROF|10330\n"},
    {314, "Airspeed|10340\n"
          "Armor|10341\n"
          "BuildDelay|10342\n"
          "BuildSlowdown|10343\n"
          "BuildTime|10344\n"
          "ContentScan|10345\n"
          "Cost|10346\n"
          "DestroyWalls|10347\n"
          "Firepower|10348\n"
          "Groundspeed|10351\n"
          "RepairDelay|10349\n"
          "ROF|10350\n"},
    {315, "Armor|9100\n"
          "Cloak|9101\n"
          "Darkness|9102\n"
          "Explosion|9103\n"
          "Firepower|9104\n"
          "HealBase|9105\n"
          "ICBM|9106\n"
          "Money|9107\n"
          "Napalm|9108\n"
          "ParaBomb|9109\n"
          "Reveal|9110\n"
          "Sonar|9111\n"
          "Speed|9112\n"
          "Squad|9113\n"
          "Unit|9114\n"
          "Invulnerability|9115\n"
          "TimeQuake|9116\n"},
    // Keys of the expansion's own section, [Aftermath]
    {316, "MTankDistance|42990\n"
          "QuakeUnitDamage|42991\n"
          "QuakeBuildingDamage|42992\n"
          "QuakeInfantryDamage|42993\n"
          "QuakeDelay|42994\n"
          "CarrierLaunchDelay|42995\n"
          "ChronoTankDuration|42996\n"
          "NewUnitsEnabled|42997\n"
          "EngineerDamage|42998\n"
          "EngineerCaptureLevel|42999\n"},

    // Keys of [Maximums] (read only at start-up, from RULES.INI and AFTRMATH.INI) and of
    // [ThemeControl] (each piece of music: the first scenario it plays in and its owner; no
    // descriptor, since the catalogue has no type for that pair)
    {317, "Players|10400\n"
          "Aircraft|10401\n"
          "Anim|10402\n"
          "Building|10403\n"
          "Bullet|10404\n"
          "Factory|10405\n"
          "Infantry|10406\n"
          "Overlay|10407\n"
          "Projectile|10408\n"
          "Smudge|10409\n"
          "Team|10410\n"
          "TeamType|10411\n"
          "Template|10412\n"
          "Terrain|10413\n"
          "TrigType|10414\n"
          "Trigger|10415\n"
          "Unit|10416\n"
          "Vessel|10417\n"
          "Warhead|10418\n"
          "Weapon|10419\n"},
    {318, "BIGF226M\n"
          "CRUS226M\n"
          "FAC1226M\n"
          "HELL226M\n"
          "FAC2226M\n"
          "RUN1226M\n"
          "TREN226M\n"
          "WORK226M\n"
          "AWAIT\n"
          "DENSE_R\n"
          "FOGGER1A\n"
          "MUD1A\n"
          "RADIO2\n"
          "ROLLOUT\n"
          "SNAKE\n"
          "TERMINAT\n"
          "TWIN\n"
          "VECTOR1A\n"
          "SMSH226M\n"},

    // Crate bonuses
    {1040, "Armor=Armour Upgraded"},
    {1041, "Cloak=Cloak to Emeny"},
    {1042, "Darkness=Map goes to darkness"},
    {1043, "Explosion=Creates an explosion"},
    {1044, "Firepower=Firepower Upgrade"},
    {1045, "HealBase=Base is Repaired"},
    {1046, "ICBM=One Time Use Nuke"},
    {1047, "Money=Money"},
    {1048, "Napalm=Napalm"},
    {1049, "ParaBomb=One time use Para-Bomb"},
    {1050, "Reveal=Map is Revealed"},
    {1051, "Sonar=Sonar Pulse "},
    {1052, "Speed=Speed Upgrade"},
    {1053, "Squad=Infantry Squad"},
    {1054, "Unit=Free Unit"},
    {1055, "Invulnerability=Invulnerability"},
    {1056, "TimeQuake=TimeQuake"},

    // Items: infantry 2100-2110, civilians 2111-2123
    {2100, "DOG=Attack dog|21200|3"},
    {2101, "E1=Rifle soldier|21240|3"},
    {2102, "E2=Grenadier|21280|3"},
    {2103, "E3=Rocket soldier|21320|3"},
    {2104, "E4=Flamethrower|21360|3"},
    {2105, "E6=Engineer|21400|3"},
    {2106, "SPY=Spy|21440|3"},
    {2107, "THF=Thief|21480|3"},
    {2108, "E7=Tanya|21520|3"},
    {2109, "MEDI=Field medic|21560|3"},
    {2110, "GNRL=Field marshal|21600|3"},
    {2111, "EINSTEIN=Professor Einstein|22040|3"},
    {2112, "DELPHI=Special agent Delphi|22080|3"},
    {2113, "CHAN=Special agent Chan|22120|3"},
    {2114, "C1=Civilian 1|21640|3"},
    {2115, "C2=Civilian 2|21680|3"},
    {2116, "C3=Civilian 3|21720|3"},
    {2117, "C4=Civilian 4|21760|3"},
    {2118, "C5=Civilian 5|21800|3"},
    {2119, "C6=Civilian 6|21840|3"},
    {2120, "C7=Civilian 7|21880|3"},
    {2121, "C8=Civilian 8|21920|3"},
    {2122, "C9=Civilian 9|21960|3"},
    {2123, "C10=Civilian 10|22000|3"},

    // Items: land vehicles 2201-2214, ships 2215-2219
    {2201, "V2RL=SCUD launcher|20200|25"},
    {2202, "1TNK=Light tank|20237|26"},
    {2203, "3TNK=Heavy tank|20269|27"},
    {2204, "2TNK=Medium tank|20301|28"},
    {2205, "4TNK=Mammoth tank|20338|29"},
    {2206, "MRJ=Mobile radar jammer|20375|30"},
    {2207, "MGG=Mobile gap generator|20412|31"},
    {2208, "ARTY=Mobile artillery|20449|32"},
    {2209, "HARV=Harvester|20486|33"},
    {2210, "MCV=Mobile Construction Vehicle|20523|34"},
    {2211, "JEEP=Jeep Ranger 4x4|20570|35"},
    {2212, "APC=Armored Personnel Carrier|20615|36"},
    {2213, "MNLY=Mine layer|20900|37"},
    {2214, "TRUK=Convoy truck|20669|38"},
    {2215, "SS=Submarine|20700|3"},
    {2216, "DD=Destroyer|20737|3"},
    {2217, "CA=Cruiser|20774|3"},
    {2218, "LST=Transport|20813|3"},
    {2219, "PT=Gun boat|20850|3"},

    // Items: buildings with weapons 2301-2313, without weapons 2314-2331, walls, fences, barrels
    // and mines 2332-2340, fakes 2341-2345
    {2301, "IRON=Iron Curtain|31000|3"},
    {2302, "FCOM=Forward Command Center|31040|3"},
    {2303, "ATEK=Allies Tech Center|31080|3"},
    {2304, "PDOX=Paradox Device (Chronosphere)|31120|3"},
    {2305, "WEAP=Weapons Factory|31160|3"},
    {2306, "SYRD=Ship Yard|31200|3"},
    {2307, "SPEN=Sub Pen|31240|3"},
    {2308, "PBOX=Pill Box|34840|3"},
    {2309, "HBOX=Pill Box camoflaged|31300|3"},
    {2310, "TSLA=Tesla Coil|31340|3"},
    {2311, "GUN=Gun Turret|31380|3"},
    {2312, "AGUN=Anti-Aircraft Artillery|31420|3"},
    {2313, "FTUR=Flame Turret|31460|3"},
    {2314, "FACT=Construction Yard|31500|3"},
    {2315, "HOSP=Hospital|31990|3"},
    {2316, "PROC=Ore Refinery|31540|3"},
    {2317, "SILO=Storage Silo|31580|3"},
    {2318, "HPAD=Helipad|31620|3"},
    {2319, "DOME=Radar Dome|31660|3"},
    {2320, "GAP=Gap Generator|31700|3"},
    {2321, "SAM=Surface to Air Missile Site|31740|3"},
    {2322, "MSLO=Missile Silo|31780|3"},
    {2323, "AFLD=Air Field|31830|3"},
    {2324, "POWR=Power Plant|31870|3"},
    {2325, "APWR=Advanced Power Plant|31910|3"},
    {2326, "STEK=Soviet Tech Center|31950|3"},
    {2327, "BARR=Soviet Barracks|32070|3"},
    {2328, "TENT=Allied Training Tent|32110|3"},
    {2329, "KENN=Attack Dog Kennel|32150|3"},
    {2330, "FIX=Service Depot|32190|3"},
    {2331, "BIO=Bio-Research Laboratory|32030|3"},
    {2332, "SBAG=Sandbag Wall|32230|3"},
    {2333, "BRIK=Concrete Wall|32270|3"},
    {2334, "FENC=Wire Fence|32310|3"},
    {2335, "CYCL=Chain Link Fence|32390|3"},
    {2336, "BARB=Barbed-wire Fence|32430|3"},
    {2337, "WOOD=Wood Fence|32470|3"},
    {2338, "BARL=Barrel|32510|3"},
    {2339, "MINV=Anti-Vehicle Mines|45520|3"},
    {2340, "MINP=Anti-Personnel Mines|32620|3"},
    {2341, "FACF=Fake Construction Yard|32660|3"},
    {2342, "WEAF=Fake Weapons Factory|32700|3"},
    {2343, "SYRF=Fake Ship Yard|32740|3"},
    {2344, "SPEF=Fake Sub Pen|32780|3"},
    {2345, "DOMF=Fake Radar Dome|32820|3"},

    // Items: aircraft
    {2400, "BADR=Badger bomber|30000|3"},
    {2401, "U2=Spy photo-recon plane|30035|3"},
    {2402, "MIG=Jet attack plane|30071|3"},
    {2403, "YAK=Prop attack plane|30107|3"},
    {2404, "TRAN=Transport helicopter|30143|3"},
    {2405, "HELI=Longbow attack helicopter|30180|3"},
    {2406, "HIND=Hind attack helicopter|30215|3"},

    // Items of the expansion: land vehicles 2500-2504, ships 2505-2506, infantry 2507-2508
    {2500, "STNK=Phase transport|43000|3"},
    {2501, "CTNK=Chrono tank|43040|3"},
    {2502, "TTNK=Tesla tank|43080|3"},
    {2503, "DTRK=Demolition truck|43120|3"},
    {2504, "QTNK=M.A.D. tank|43160|3"},
    {2505, "CARR=Aircraft carrier|43200|3"},
    {2506, "MSUB=Missile submarine|43240|3"},
    {2507, "SHOK=Shock trooper|43280|3"},
    {2508, "MECH=Field mechanic|43320|3"},

    // Items: civilian buildings
    {2901, "V01=Civilian Type 1|44000|3"},
    {2902, "V02=Civilian Type 2|44040|3"},
    {2903, "V03=Civilian Type 3|44080|3"},
    {2904, "V04=Civilian Type 4|44120|3"},
    {2905, "V05=Civilian Type 5|44160|3"},
    {2906, "V06=Civilian Type 6|44200|3"},
    {2907, "V07=Civilian Type 7|44240|3"},
    {2908, "V08=Civilian Type 8|44280|3"},
    {2909, "V09=Civilian Type 9|44320|3"},
    {2910, "V10=Civilian Type 10|44360|3"},
    {2911, "V11=Civilian Type 11|44400|3"},
    {2912, "V12=Civilian Type 12|44440|3"},
    {2913, "V13=Civilian Type 13|44480|3"},
    {2914, "V14=Civilian Type 14|44520|3"},
    {2915, "V15=Civilian Type 15|44560|3"},
    {2916, "V16=Civilian Type 16|44600|3"},
    {2917, "V17=Civilian Type 17|44640|3"},
    {2918, "V18=Civilian Type 18|44680|3"},
    {2919, "V19=Civilian Type 19|44720|3"},
    {2920, "V20=Civilian Type 20|44760|3"},
    {2921, "V21=Civilian Type 21|44800|3"},
    {2922, "V22=Civilian Type 22|44840|3"},
    {2923, "V23=Civilian Type 23|44880|3"},
    {2924, "V24=Civilian Type 24|44920|3"},
    {2925, "V25=Civilian Type 25|44960|3"},
    {2926, "V26=Civilian Type 26|45000|3"},
    {2927, "V27=Civilian Type 27|45040|3"},
    {2928, "V28=Civilian Type 28|45080|3"},
    {2929, "V29=Civilian Type 29|45120|3"},
    {2930, "V30=Civilian Type 30|45160|3"},
    {2931, "V31=Civilian Type 31|45200|3"},
    {2932, "V32=Civilian Type 32|45240|3"},
    {2933, "V33=Civilian Type 33|45280|3"},
    {2934, "V34=Civilian Type 34|45320|3"},
    {2935, "V35=Civilian Type 35|45360|3"},
    {2936, "V36=Civilian Type 36|45400|3"},
    {2937, "V37=Civilian Type 37|45440|3"},

    // Weapons, "None" first
    {2999, "None=None"},
    {3000, "Colt45=Tanya pistol"},
    {3001, "ZSU-23=Anti-aircraft multiple cannon"},
    {3002, "Vulcan=Rapid fire machine gun"},
    {3003, "Maverick=Air-to-surface homing jet missile"},
    {3004, "Camera=Recon Spy Camera"},
    {3005, "FireballLauncher=Fireball from flame turret"},
    {3006, "Flamer=Flame thrower hand-held type"},
    {3007, "Sniper=Sniper rifle"},
    {3008, "ChainGun=Rapid fire aircraft gun"},
    {3009, "Pistol=Civilian pistol"},
    {3010, "M1Carbine=Rifle soldier weapons (multiple shots)"},
    {3011, "Dragon=Man-packed anti-tank missile (bazooka type)"},
    {3012, "Hellfire=Air-to-surface helicopter missile"},
    {3013, "Grenade=Hand grenade"},
    {3014, "75mm=Small anti-armor cannon"},
    {3015, "90mm=Light anti-armor cannon"},
    {3016, "105mm=Medium anti-armor cannon"},
    {3017, "120mm=Large anti-armor cannon"},
    {3018, "TurretGun=Turret cannon"},
    {3019, "MammothTusk=Vehicle carried anti-tank missile"},
    {3020, "155mm=Artillery cannon"},
    {3021, "M60mg=Vehicle mounted machine gun"},
    {3022, "Napalm=Napalm plane bomblets "},
    {3023, "TeslaZap=Tesla coil zap"},
    {3024, "Nike=Anti-aircraft  SAM missile"},
    {3025, "RedEye=Man-packed surface to air missile"},
    {3026, "8Inch=8 inch cruiser cannon"},
    {3027, "Stinger=Gunboat mounted anti-aircraft rocket"},
    {3028, "TorpTube=Torpedo tube"},
    {3029, "2Inch=Destroyer mounted 2 inch cannon"},
    {3030, "DepthCharge=Anti-submarine weapon"},
    {3031, "ParaBomb=Parachute bomb"},
    {3032, "DogJaw=Dog bite"},
    {3033, "Heal=Medic healing"},
    {3034, "SCUD=SCUD launcher"},
    // The expansion's weapons: its items' Primary and Secondary lists run on to 3041
    {3035, "PortaTesla=Shock trooper's tesla coil"},
    {3036, "TTankZap=Tesla tank's lightning"},
    {3037, "GoodWrench=Mechanic's repair tool"},
    {3038, "SubSCUD=Missile submarine's missiles"},
    {3039, "APTusk=Anti-armor missiles of the expansion's tanks"},
    {3040, "Democharge=Demolition truck's charge"},
    {3041, "AirAssault=Carrier's aircraft"},

    // Armour types
    {3100, "None=None"},
    {3101, "Wood=Wood"},
    {3102, "Light=Light"},
    {3103, "Heavy=Heavy"},
    {3104, "Concrete=Concrete"},

    // Owners
    {3110, "Allies=Allies"},
    {3111, "Soviet=Soviet"},
    {3112, "Allies,Soviet=both"},

    // Projectiles, "None" first; the Projectile key offers 3201-3217 only
    {3201, "None=None"},
    {3202, "Invisible=Invisible flight to target"},
    {3203, "LeapDog=Special case for dog"},
    {3204, "Cannon=Straight high-speed ballistic shot"},
    {3205, "Ack=Anti aircraft artillery projectile"},
    {3206, "Torpedo=Sub-surface projectile."},
    {3207, "FROG=Free Rocket Over Ground"},
    {3208, "HeatSeeker=Small homing missile (targets vehicles best)"},
    {3209, "LaserGuided=Small missile with deadly accuracy"},
    {3210, "AAMissile=Anti aircraft missile"},
    {3211, "Lobbed=Lobbed tumbling grenade"},
    {3212, "Catapult=Depth charge catapult"},
    {3213, "Bomblet=Dropped from plane tumbling object"},
    {3214, "Ballistic=Arcing ballistic projectile"},
    {3215, "Parachute=Parachute bomb"},
    {3216, "GPSSatellite=Allied free radar (GPS satellite)"},
    {3217, "NukeUp=Nuclear missile, flying up"},
    {3218, "NukeDown=Nuclear missile, flying down"},
    {3219, "Fireball=Wizard's fireball"},

    // Warheads: the group, then its items
    {3299, "CIt describes how the damage is to be applied to the target."},
    {3300, "SA=SA~8600|39000|5"},
    {3301, "HE=HE~8601|39010 |5"},
    {3302, "AP=AP~8602|39020|5"},
    {3303, "Fire=Fire~8603|39030|5"},
    {3304, "HollowPoint=HollowPoint~8604|39040|5"},
    {3305, "Super=Super~8605|39050|5"},
    {3306, "Organic=Organic~8606|39060|5"},
    {3307, "Nuke=Nuke~8607|39070|5"},
    {3308, "Mechanical=Mechanical~8608|43600|5"}, // the expansion's

    // Land types: the group, then its items
    {3399, "CThe various terrain types to differentiate the movement capabilities."},
    {3400, "Clear=Clear terrain|40000|5"},
    {3401, "Rough=Rough terrain|40010|5"},
    {3402, "Road=Roadway |40020|5"},
    {3403, "Water=Open Water|40030|5"},
    {3404, "Rock=Rock terrain|40040|5"},
    {3405, "Wall=Wall|40050|5"},
    {3406, "Ore=Tiberium Ore|40060|5"},
    {3407, "Beach=Sandy Beach|40070|5"},
    {3408, "River=Riverbed|40080|5"},

    // Weapon firing sounds
    {3500, "None"},
    {3501, "GUN5"},
    {3502, "AACANNON3"},
    {3503, "GUN13"},
    {3504, "MISSILE7"},
    {3505, "GUN27"},
    {3506, "GUN11"},
    {3507, "MISSILE6"},
    {3508, "CANNON2"},
    {3509, "CANNON1"},
    {3510, "TURRET1"},
    {3511, "PILLBOX1"},
    {3512, "TESLA1"},
    {3513, "MISSILE1"},
    {3514, "TORPEDO1"},
    {3515, "CHUTE1"},
    {3516, "DOGG5P"},
    {3517, "HEAL2"},

    // Firing sounds of the expansion's weapons: the list above and the expansion's own
    {3520, "None"},
    {3521, "GUN5"},
    {3522, "AACANNON3"},
    {3523, "GUN13"},
    {3524, "MISSILE7"},
    {3525, "GUN27"},
    {3526, "GUN11"},
    {3527, "MISSILE6"},
    {3528, "CANNON2"},
    {3529, "CANNON1"},
    {3530, "TURRET1"},
    {3531, "PILLBOX1"},
    {3532, "TESLA1"},
    {3533, "MISSILE1"},
    {3534, "TORPEDO1"},
    {3535, "CHUTE1"},
    {3536, "DOGG5P"},
    {3537, "HEAL2"},
    {3538, "SHKTROP1"},
    {3539, "FIXIT1"},

    // Weapon firing animations
    {3600, "None"},
    {3601, "GUNFIRE"},
    {3602, "MINIGUN"},
    {3603, "SAMFIRE"},

    // Missions: the group, then its items
    {3699, "CThis specifies the various general behavior characteristics of the missions that objects can be assigned"},
    {3700, "Sleep=Sleep|42000|42"},
    {3701, "Harmless=Harmless|42010|42"},
    {3702, "Sticky=Sticky|42020|42"},
    {3703, "Attack=Attack|42030|42"},
    {3704, "Move=Move|42040|42"},
    {3705, "QMove=Special Move|42050|42"},
    {3706, "Retreat=Retreat|42060|42"},
    {3707, "Guard=Guardapon range.|42070|42"},
    {3708, "Enter=Enter|42080|42"},
    {3709, "Capture=Capture|42090|42"},
    {3710, "Harvest=Harvest|42100|42"},
    {3711, "Area Guard=Area Guard|42110|42"},
    {3712, "Stop=Stop|42130|42"},
    {3713, "Hunt=Hunt|42140|42"},
    {3714, "Unload=Unload|42150|42"},
    {3715, "Sabotage=Sabotage|42160|42"},
    {3716, "Construction=Construction|42170|42"},
    {3717, "Selling=Selling|42180|42"},
    {3718, "Repair=Repair|42190|42"},
    {3719, "Rescue=Rescue|42200|42"},
    {3720, "Missile=Missile|42210|42"},
    {3721, "Return=Return|42120|42"},
    {3722, "Ambush=Ambush|42220|42"},

    // Explosion sets (the file holds the number)
    {3800, "0=NONE"},
    {3801, "1=PIFF"},
    {3802, "2=PIFFS"},
    {3803, "3=FIRE"},
    {3804, "4=FRAGS"},
    {3805, "5=POPS"},
    {3806, "6=NUKE"},

    // Infantry death animations (the file holds the number)
    {3850, "0=INSTANT DIE"},
    {3851, "1=TWIRL DIE"},
    {3852, "2=EXPLODES"},
    {3853, "3=FLYING DEATH"},
    {3854, "4=BURN DEATH"},
    {3855, "5=ELECTRO DEATH"},

    // Key help: land types
    {3860, "Float =% of full speed for ships [0 means impassable]"},
    {3861, "Foot =% of full speed for foot soldiers [0 means impassable]"},
    {3862, "Track =% of full speed for tracked vehicles [0 means impassable]"},
    {3863, "Wheel =% of full speed for wheeled vehicles [0 means impassable]"},
    {3864, "Buildable =Can buildings be built upon this terrain"},

    // Key help: missions
    {3870, "NoThreat =Is its weapons disabled and thus ignored as a potential target until fired upon"},
    {3871, "Zombie =Is forced to sit there like a zombie and never recovers?"},
    {3872, "Recruitable =Can it be recruited into a team or base defense"},
    {3873, "Paralyzed =Is the object frozen in place but can still fire and function"},
    {3874, "Retaliate =Is allowed to retaliate while on this mission"},
    {3875, "Scatter =Is allowed to scatter from threats"},
    {3876, "Rate =Delay between normal processing (larger=faster game, less responsiveness)"},
    {3877, "AARate =Anti-aircraft delay rate. (larger=faster)"},

    // Projectile images
    {3900, "NONE=NONE"},
    {3901, "DOGBULLT=DOGBULLT"},
    {3902, "120MM=120MM"},
    {3903, "MISSILE=MISSILE"},
    {3904, "V2=V2"},
    {3905, "DRAGON=DRAGON"},
    {3906, "BOMB=BOMB"},
    {3907, "BOMBLET=BOMBLET"},
    {3908, "PARABOMB=PARABOMB"},
    {3909, "SPUTNIK=SPUTNIK"},
    {3910, "ATOMICUP=ATOMICUP"},
    {3911, "FB1=FB1"},
    {3912, "ATOMICDN=ATOMICDN"},

    // Projectiles: the group, then its items
    {3999, "CProjectiles describe how and what image to use as the weapon flies to its target."},
    {4000, "Invisible=Invisible~8700|38000|48"},
    {4001, "LeapDog=LeapDog~8701|38030|48"},
    {4002, "Cannon=Cannon~8702|38060|48"},
    {4003, "Ack=Ack~8703|38090|48"},
    {4004, "Torpedo=Torpedo~8704|38120|48"},
    {4005, "FROG=FROG~8705|38150|48"},
    {4006, "HeatSeeker=Heat Seeker~8706|38180|48"},
    {4007, "LaserGuided=Laser Guided~8707|38210|48"},
    {4008, "AAMissile=A-A Missile~8708|38240|48"},
    {4009, "Lobbed=Lobbed~8709|38570|48"},
    {4010, "Catapult=Catapult~8710|38290|48"},
    {4011, "Bomblet=Bomblet~8711|38610|48"},
    {4012, "Ballistic=Ballistic~8712|38340|48"},
    {4013, "Parachute=Parachute~8713|38370|48"},
    {4014, "GPSSatellite=GPS Satellite~8714|38400|48"},
    {4015, "NukeUp=Nuke Up~8715|38430|48"},
    {4016, "NukeDown=Nuke Down~8716|38460|48"},
    {4017, "Fireball=Fireball~8717|38490|48"},

    // Weapons: the group, then its items
    {4100, "CThe weapons specified here are attached to the various combat units and buildings."},
    {4101, "Colt45=Colt 45 Pistol~9000|37000|48"},
    {4102, "ZSU-23=ZSU-23 AA Gun~9001|37020|48"},
    {4103, "Vulcan=Vulcan Mach Gun~9002|37040|48"},
    {4104, "Maverick=Maverick Missile~9003|37060|48"},
    {4105, "Camera=Spy Camera~9004|37080|48"},
    {4106, "FireballLauncher=Fireball Launcher~9005|37100|48"},
    {4107, "Flamer=Flame thrower~9006|37120|48"},
    {4108, "Sniper=Sniper Rifle~9007|37140|48"},
    {4109, "ChainGun=Chain Gun~9008|37160|48"},
    {4110, "Pistol=Pistol~9009|37180|48"},
    {4111, "M1Carbine=M1 Carbine~9010|37200|48"},
    {4112, "Dragon=Dragon Missile~9011|37220|48"},
    {4113, "Hellfire=Hellfire Missile~9012|37240|48"},
    {4114, "Grenade=Grenade~9013|37260|48"},
    {4115, "75mm=75mm~9014|37280|48"},
    {4116, "90mm=90mm~9015|37300|48"},
    {4117, "105mm=105mm~9016|37320|48"},
    {4118, "120mm=120mm~9017|37340|48"},
    {4119, "TurretGun=Turret Gun~9018|37750|48"},
    {4120, "MammothTusk=Mammoth Tusk~9019|37770|48"},
    {4121, "155mm=155mm~9020|37390|48"},
    {4122, "M60mg=M60 MG~9021|37410|48"},
    {4123, "TeslaZap=Tesla Zap~9022|37430|48"},
    {4124, "Nike=Nike~9023|37450|48"},
    {4125, "RedEye=RedEye~9024|37680|48"},
    {4126, "8Inch=8 Inch~9025|37700|48"},
    {4127, "Stinger=Stinger~9026|37500|48"},
    {4128, "TorpTube=Torp Tube~9027|37520|48"},
    {4129, "2Inch=2 Inch~9028|37540|48"},
    {4130, "DepthCharge=Depth Charge~9029|37560|48"},
    {4131, "ParaBomb=Para-Bomb~9030|37580|48"},
    {4132, "DogJaw=Dog Jaw Bite~9031|37600|48"},
    {4133, "Heal=Medic Heal~9032|37620|48"},
    {4134, "SCUD=V2 SCUD~9033|37640|48"},
    {4135, "Napalm=Napalm~9034|37660|48"},
    {4136, "PortaTesla=Portable Tesla~9035|43400|48"}, // the expansion's, to 4142
    {4137, "TTankZap=Tesla Tank Zap~9036|43420|48"},
    {4138, "GoodWrench=Good Wrench~9037|43440|48"},
    {4139, "SubSCUD=Sub SCUD~9038|43460|48"},
    {4140, "APTusk=AP Tusk~9039|43480|48"},
    {4141, "Democharge=Demolition Charge~9040|43500|48"},
    {4142, "AirAssault=Air Assault~9041|43520|48"},

    // Warheads
    {4300, "SA=Small Arms"},
    {4301, "HE=High Explosive"},
    {4302, "AP=Armor Piercing"},
    {4303, "Fire=Naplm Fire"},
    {4304, "HollowPoint=Hollow Point"},
    {4305, "Super=Special Damage"},
    {4306, "Organic=Bio-Chemical Weapon"},
    {4307, "Nuke=Nuclear Warhead"},
    {4308, "Mechanical=Repairs machines"}, // the expansion's weapons offer it

    // Help of the country multipliers (help text only, no key name)
    {8000, "Multiplier to firepower for all weapons [larger means more damage]"},
    {8001, "Multiplier to speed for all ground units [larger means faster]"},
    {8002, "Multiplier to speed for all air units [larger means faster]"},
    {8003, "Multiplier to armor strength for all units and buildings [larger means stronger]"},
    {8004, "Multiplier to Rate Of Fire for all weapons [larger means slower ROF]"},
    {8005, "Multiplier to cost for all units and buildings [larger means costlier]"},
    {8006, "Multiplier to general object build time [larger means longer to build]"},

    // Key help: units and buildings
    {8100, "Prerequisite =List of buildings needed before this can be manufactured"},
    {8101, "Primary =Primary weapon equipped with"},
    {8102, "Secondary =Secondary weapon equipped with"},
    {8103, "Strength =Strength (hit points) of this object"},
    {8104, "Armor =The armor type of this object [none,wood,light,heavy,concrete]"},
    {8105, "TechLevel =Tech level required to build this [-1 means can't build]"},
    {8106, "Sight =Sight range, in cells"},
    {8107, "Speed =Speed of this object"},
    {8108, "Owner =Who can build this [Allies or Soviet])"},
    {8109, "Cost =Amount the object costs"},
    {8110, "Points =Point value for scoring purposes"},
    {8111, "ROT =Rate Of Turn for body (if present) and turret (if present)"},
    {8112, "Crewed =Does it contain a crew that can escape"},
    {8113, "NoMovingFire =The vehicle must stop before it can fire"},
    {8114, "SelfHealing =Does the object heal automatically up to half strength"},
    {8115, "Tracked =Is this vehicle tracked [as opposed to wheeled]"},
    {8116, "Ammo =Number of rounds carried between reloads [-1 means unlimited]"},
    {8117, "Passengers =Number of passengers it may carry"},
    {8118, "Cloakable =Is it equipped with a cloaking device"},
    {8119, "Sensors =Has sensors to detect nearby cloaked objects"},
    {8120, "GuardRange =Distance to scan for enemies to attack"},
    {8121, "Explodes =Does it explode violently when destroyed [i.e., does it do collateral damage]"},
    {8122, "DoubleOwned =Can be built/owned by all countries in a multiplayer game"},
    {8123, "Image =Name of graphic data to use for this object"},
    {8124, "Fraidycat =Is it inherently afraid and will panic easily"},
    {8125, "Reload =Time delay between reloads"},
    {8126, "Invisible =Is completely and always invisible to enemy"},
    {8127, "C4 =Equipped with building sabotage explosives [presumes Infiltrate is true]"},
    {8128, "Infiltrate =Can it enter a building like a spy or thief?"},
    {8129, "IsCanine =Should special case dog logic be applied to this?"},
    {8132, "BaseNormal =Considered for building adjacency checks"},
    {8133, "Adjacent =Distance allowed to place from other buildings"},
    {8134, "Bib =Should the building have an attached bib"},
    {8135, "Capturable =Can this building be infiltrated by a spy/engineer"},
    {8136, "Power =Power output [positive for output, negative for drain]"},
    {8137, "Powered =Does it require power to function"},
    {8138, "Repairable =Can it be repaired"},
    {8139, "Storage =The number of credits this building can store"},
    {8140, "Unsellable =Cannot sell this building (even if it can be built)"},
    {8141, "WaterBound =Is this building placed on water only"},
    {8142, "Crushable =Can vehicles run it over"},
    {8143, "Inaccurate =Do its shots stray from where they are aimed"},
    {8144, "Name =The name the game shows for it (its tooltip in the sidebar, its messages); text, taken as written"},

    // Key help: weapons
    {8301, "Anim=Animation to display as a firing effect"},
    {8302, "Burst=Number of rapid succession shots from this weapon"},
    {8303, "Camera=Reveals area around firer"},
    {8304, "Charges=Does it have charge-up-before-firing logic"},
    {8305, "Damage=The amount of damage (unattenuated) dealt with every bullet"},
    {8306, "Projectile=Projectile characteristic to use"},
    {8307, "ROF=Delay between shots [15 =1 second at middle speed setting]"},
    {8308, "Range=Maximum cell range"},
    {8309, "Report=Sound to play when firing"},
    {8310, "Speed=Speed of projectile to target (100 is maximum)"},
    {8311, "Warhead=wWrhead to attach to projectile"},
    {8312, "Supress=Should nearby friendly buildings be scanned for and if found, discourage firing on target"},
    {8313, "TurboBoost=Should the weapon get a boosted speed bonus when firing upon aircraft"},

    // Key help: projectiles
    {8408, "Frames =Number of image frames for animation purposes"},
    {8409, "Gigundo =Is the projectile larger than normal"},
    {8410, "High =Can it fly over walls?"},
    {8411, "Image =Image to use during flight"},
    {8412, "Inaccurate =Is it inherently inaccurate "},
    {8413, "Inviso =Is the projectile invisible as it travels"},
    {8414, "Parachuted =Equipped with a parachute for dropping from plane"},
    {8415, "Proximity =Does it blow up when near its target"},
    {8416, "ROT =Rate Of Turn [non zero implies homing]"},
    {8417, "Ranged =Can it run out of fuel"},
    {8418, "Rotates =Does the projectile have rotation specific imagery"},
    {8419, "Shadow =If High, does this bullet need to have a shadow drawn"},
    {8420, "Translucent =Are translucent colors used in artwork"},
    {8421, "UnderWater =Does the projectile travel under water"},
    {8422, "RangeLimit=RangeLimit"},
    {8423, "Arm =Time after firing before the projectile can go off"},
    {8424, "Arcing =Does it fly in a high arc, as artillery shells do"},
    {8425, "Animates =Does it leave a trail of smoke puffs as it flies"},
    {8426, "AA =Can it hit aircraft"},
    {8427, "AG =Can it hit targets on the ground"},
    {8428, "ASW =Can it hit submarines"},
    {8429, "Degenerates =Does its damage fall off as it flies"},
    {8430, "Dropping =Does it fall from its launcher, as a bomb does"},

    // Key help: warheads
    {8500, "Spread =Damage spread factor [larger means greater spread]. A value of 1 means the damage is halved every pixel distant from center point. a value of 2 means damage is halved every 2 pixels, etc"},
    {8501, "Wall =Does this warhead damage concrete walls"},
    {8502, "Wood =Does this warhead damage wood walls"},
    {8503, "Ore =Does this warhead destroy ore"},
    {8504, "Verses =Damage value verses various armor types (as percentage of full damage)."},
    {8505, "Explosion =Which explosion set to use when warhead of this type impacts"},
    {8506, "InfDeath =Which infantry death animation to use"},

    // Item descriptions: warheads
    {8600, "CGeneral multiple small arms fire"},
    {8601, "CHigh explosive (shrapnel)"},
    {8602, "CArmor piercing (discarding sabot, narrow effect)"},
    {8603, "CNapalm and fire in general"},
    {8604, "CAnti-infantry rifle bullet (single shot -- very effective verses infantry)"},
    {8605, "CSpecial case damage effect (do not use for regular weapons)"},
    {8606, "CSpecial case to only affect infantry (do not use for regular weapons)"},
    {8607, "CNuclear warhead (same as fire)"},
    {8608, "CMends vehicles and buildings' machinery; does nothing to infantry"},

    // Item descriptions: projectiles
    {8700, "CInvisible flight to target"},
    {8701, "CSpecial case for dog"},
    {8702, "CStraight high-speed ballistic shot"},
    {8703, "CAnti aircraft artillery projectile"},
    {8704, "CSub-surface projectile."},
    {8705, "CFree Rocket Over Ground"},
    {8706, "CSmall homing missile (targets vehicles best)"},
    {8707, "CSmall missile with deadly accuracy"},
    {8708, "CAnti aircraft missile"},
    {8709, "CLobbed tumbling grenade"},
    {8710, "CDepth charge catapult"},
    {8711, "CDropped from plane tumbling object"},
    {8712, "CArcing ballistic projectile"},
    {8713, "CParachute bomb"},
    {8714, "CAllied free radar (GPS satellite)"},
    {8715, "CNuclear missile, flying up"},
    {8716, "CNuclear missile, flying down"},
    {8717, "CWizard's fireball"},

    // Item descriptions: weapons
    {9000, "CTanya pistol"},
    {9001, "CAnti-aircraft multiple cannon"},
    {9002, "CRapid fire machine gun"},
    {9003, "CAir-to-surface homing missile (launched from jet)"},
    {9004, "CSpy  camera"},
    {9005, "CFireball from flame turret"},
    {9006, "CHand-held flame thrower type"},
    {9007, "CSniper rifle"},
    {9008, "CRapid fire aircraft gun"},
    {9009, "CCivilian pistol"},
    {9010, "CRifle soldier weapons (multiple shots)"},
    {9011, "CMan-packed anti-tank missile (bazooka type)"},
    {9012, "CAir-to-surface homing missile (launched from helicopter)"},
    {9013, "CHand grenade"},
    {9014, "CSmall anti-armor cannon"},
    {9015, "CLight anti-armor cannon"},
    {9016, "CMedium anti-armor cannon"},
    {9017, "CLarge anti-armor cannon"},
    {9018, "CTurret cannon"},
    {9019, "CVehicle carried anti-tank missile"},
    {9020, "CArtillery cannon"},
    {9021, "CVehicle mounted machine gun"},
    {9022, "CTesla coil zap"},
    {9023, "CAnti-aircraft missile (fired from SAM site)"},
    {9024, "CMan-packed surface to air missile"},
    {9025, "C8 inch cruiser cannon"},
    {9026, "CGunboat mounted anti-aircraft rocket"},
    {9027, "CTorpedo tube"},
    {9028, "CDestroyer mounted 2 inch cannon"},
    {9029, "CAnti-submarine weapon"},
    {9030, "CParachute bomb"},
    {9031, "CDog bite"},
    {9032, "CMedic healing"},
    {9033, "CSCUD launcher"},
    {9034, "CNapalm"},
    {9035, "CShock trooper's hand-held tesla coil"},
    {9036, "CTesla tank's lightning bolt"},
    {9037, "CField mechanic's tool: repairs vehicles it is fired at"},
    {9038, "CMissile submarine's missiles against targets on land"},
    {9039, "CAnti-armor missiles of the phase transport and the chrono tank"},
    {9040, "CDemolition truck's explosive load, set off at its target"},
    {9041, "CAircraft carrier's launch of its aircraft"},

    // Power-up keys
    {9100, "K0|100|10,ARMOR,2.0;Multiplier!Armor of nearby objects increased"},
    {9101, "K0|100|0,STEALTH2;Enable cloaking on nearby objects"},
    {9102, "K0|100|1,EMPULSE;Cloak entire radar map"},
    {9103, "K0|100|5,NONE,500;Damage!High explosion"},
    {9104, "K0|100|10,FPOWER,2.0;Multiplier!Firepower of nearby objects increased"},
    {9105, "K0|100|1,INVUN;All buildings to full strength"},
    {9106, "K0|100|1,MISSILE2;Nuke missile one time use - so make it a good one"},
    {9107, "K0|100|50,DOLLAR,2000;Cash!A nice chunk o' coin"},
    {9108, "K0|100|5,NONE,600;Damage!Fire explosion"},
    {9109, "K0|100|3,PARABOX;Para-bomb raid one time use"},
    {9110, "K0|100|1,EARTH;Reveal entire radar map"},
    {9111, "K0|100|3,SONARBOX;One time use sonar pulse"},
    {9112, "K0|100|10,SPEED,1.7;multiplier!Speed of nearby objects increased"},
    {9113, "K0|100|20,NONE; Extra squad of random infantry"},
    {9114, "K0|100|20,NONE; Extra vehicle bonus"},
    {9115, "K0|100|3,INVULBOX,1.0;Minutes!Invulnerability"},
    {9116, "K0|100|3,TQUAKE;Time quake"},

    // Power-up animations (the run starting at 9200)
    {9200, "ARMOR"},
    {9201, "STEALTH2"},
    {9202, "EMPULSE"},
    {9203, "FPOWER"},
    {9204, "INVUN"},
    {9205, "MISSILE2"},
    {9206, "DOLLAR"},
    {9207, "PARABOX"},
    {9208, "EARTH"},
    {9209, "SONARBOX"},
    {9210, "SPEED"},
    {9211, "NONE"},
    {9212, "INVULBOX"},
    {9213, "TQUAKE"},

    // Descriptions of the General section, its groups and the flat sections
    {9900, "CCrate setting for the game"},
    {9901, "CThe General Settings"},
    {9902, "CThe special weapon settings, chronosphere, GPS, Gap, Iron Curtain, Para-Stuff,Radar, and spy planes"},
    {9903, "CCronosphere side effect settings"},
    {9904, "CRepair ans refitting settings"},
    {9905, "CThe Combat and damage Setting"},
    {9906, "CThe income and production settings"},
    {9907, "CThe audio and visual map settings"},
    {9908, "CThe general computer settings"},
    {9909, "CThe movement control settings"},
    {9910, "CMisc settings"},
    {9911, "CThese are the settings for the multiplayer dialog box.  These setting are for non chat games."},
    {9912, "CThe time for recharging the special game weapons"},
    {9913, "CComputer Skirmish-Mode behavior controls. The ratio values are based on the number of buildings in the computer base  that should be of the type specified. The ratio total should exceed 100% so that the base will always try to grow as it mainly attempts to achieve the specified percentage composition.\n"},
    {9914, "CEach playyer or computer player is given an IQ rating that is used to control what the computer is allowed to automatically control. The higher the IQ setting, the more autonomous and intelligent the side will behave.\n"},
    {9915, "CCertain countries have special adjustments to their unit and building values. These are global values that affect ALL units and buildings owned by that country. This applies only to  multiplayer games and skirmish mode. In normal game play, all  values are '1.0'"},
    {9916, "CGame difficulty is controlled by these factors. Some of these factors will only affect a computer player. The computer and the player are handicapped by individual settings. Thus the computer may be playing at 'difficult' level while the player may be playing at 'easy' level."},
    {9917, "CThis specifies the chance for the specified crate powerup to appear in a 'random' crate."},
    {9918, "CSettings the Aftermath expansion adds: the M.A.D. tank's shock wave, the aircraft carrier and the chrono tank"},
    {9919, "CThe sizes of the game's tables. The game reads them once at start-up, from RULES.INI and AFTRMATH.INI only: a scenario's or MPLAYER.INI's copy does nothing."},
    {9920, "CWhich scenario each piece of music is first played in, and for which side"},

    // Key descriptors of the General groups
    {10000, "I1|.|2; Crates are normally one per human player but never below this number"},
    {10001, "I1|255|255; Crates can never exceed this quantity"},
    {10002, "R1|.|3; Radius (cells) for area effect crate powerup bonuses"},
    {10003, "I1|.|3; Average minutes between random powerup crate regeneration"},
    {10004, "L2100|2226|2100; Specifies specific unit type for unit type crate ['none' means pick randomly]"},
    {10005, "P1|100|20; Chance that a water crate will be generated rather than a land crate [multiplayer only]"},
    {10006, "I1|.|2000; Money to give for money crate in solo play missions"},
    {10007, "L1040|1056|1045; Solo play silver crate bonus"},
    {10008, "L1040|1056|1047; Solo play water crate bonus"},
    {10009, "L1040|1056|1047; Solo play wood crate bonus"},
    {10010, "I1|.|3; Time that a unit will remain chronoshifted before returning to start location"},
    {10011, "BY|N|Y; Should cargo be destroyed when object is chronoshifted?"},
    {10012, "I1|.|12; Tech level at which Chrono facility can create Chrono effect"},
    {10013, "I1|.|8; Tech level at which GPS satelite becomes available"},
    {10014, "I1|.|10; Radius of gap generator (cells)"},
    {10015, "R0|.|.1; Gap generators will regenerate their shroud at this time interval"},
    {10016, "R0|.|.75; Minutes that Iron Curtain invulnerability lasts"},
    {10017, "I1|.|5; Tech level when free para-infantry appears from airstrip"},
    {10018, "I1|.|8; Tech level that parabomb appears free with airfield"},
    {10019, "I1|.|15; Cell radius distance that mobile radar jammer is effective"},
    {10020, "I1|.|5; Tech level when free spy plane appears from airstrip"},
    {10021, "I1|.|1; Number of badgers used to drop parabombs"},
    {10022, "P1|100|20; percentage chance time quake will occur with each chronoshift use"},
    {10023, "P1|100|33; percentage damage to inflict when time quake occurs"},
    {10024, "P1|100|20; percent chance that chronal vortex occurs with each chronoshift use"},
    {10025, "I1|.|200; damage inflicted by vortex discharge"},
    {10026, "I1|.|10; scan for victims up to this distance away [in cells]"},
    {10027, "I1|.|10; speed of vortex movement"},
    {10028, "P1|100|50; Percent of original cost to refund when building/unit is sold"},
    {10029, "R0|.|.04; Minutes to reload each ammo point for aircraft or helicopters"},
    {10030, "P1|100|20; Percent cost to fully repair as ratio of full cost"},
    {10031, "R0|.|.016; Minutes between applying repair step"},
    {10032, "I1|.|7; Hit points to heal per repair 'tick' for buildings"},
    {10033, "P1|100|20; [Units only] percent cost to fully repair as ratio of full cost"},
    {10034, "I1|.|10; [Units only] hit points to heal per repair 'tick' for units"},
    {10035, "R0|.|1.5; Speed multiplier for turbo-boosted weapons when firing upon aircraft"},
    {10036, "I1|.|1000; Damage to inflict when anti-personnel mine explodes"},
    {10037, "I1|.|1200; Damage to inflict when anti-vehicle mine explodes"},
    {10038, "I1|.|1000; Damage points when nuclear bomb explodes (regardless of source)"},
    {10039, "R0|.|1.0; Maximum scatter distance (cells) for inaccurate ballistic projectiles"},
    {10040, "I1|.|1000; strength of bridge, smaller means more easily destroyed"},
    {10041, "R0|.|.03; Minutes to delay after placing C4 before building will explode"},
    {10042, "R0|.|1.5; If this close (cells) to crushable target, then crush instead of firing upon it (Computer Only)"},
    {10043, "R0|.|.3; Cell damage spread per 256 damage points for exploding object types [if Explodes=yes]"},
    {10044, "I1|.|1; radius from target to look for friendlies and thus discourage firing upon, if fo"},
    {10045, "R0|.|2.0; maximum scatter distance (cells) for inaccurate homing projectiles"},
    {10046, "I1|.|1000; maximum damage (after adjustments) per shot"},
    {10047, "I1|.|1; minimum damage (after adjustments) per shot"},
    {10048, "I0|1|0; Does the harvester explode big time when destroyed? [1 yes, 0 no: the game reads a number here, so yes and no both read 0]"},
    {10049, "BY|N|N; Will player controlled units automatically try to crush enemy infantry?"},
    {10050, "BY|N|N; More aggressive return fire from player controlled objects?"},
    {10051, "BY|N|N; Will player units scatter, of their own accord, from threats and damage?"},
    {10052, "P1|.|50; when infantry is prone, damage is reduced to this percentage"},
    {10053, "BY|N|N; Automatically show target cursor when over trees?"},
    {10054, "I1|.|10; If an incoming projectile is as slow or slower than this, then object in the target location will try to run away. Grenades and parachute bombs have this characteristic."},
    {10055, "I1|.|28; number of 'bails' carried by a harvester"},
    {10056, "R0|.|.8; general build speed time (in minutes) to produce a 1000 credit cost item"},
    {10057, "R0|.|.06; average minutes that building build-up animation runs"},
    {10058, "I1|.|50; gem credits per 'bail' carried by a harvester"},
    {10059, "I1|.|25; gold credits per 'bail' carried by a harvester"},
    {10060, "I1|.|2; minutes between ore (Tiberium) growth"},
    {10061, "BY|N|Y; Does ore grow denser over time?"},
    {10062, "BY|N|Y; Does ore spread into adjacent areas?"},
    {10063, "I1|.|1; speed that harvester truck manages ore [larger means slower]"},
    {10064, "BY|N|N; Is first helicopter to be purchased separately from helipad?"},
    {10065, "R0|.|.4; fraction of building cost to be converted to survivors when sold"},
    {10066, "BY|N|Y; Allies automatically reveal radar maps to each other?"},
    {10067, "P1|.|25; when damaged to this percentage, health bar turns red"},
    {10068, "P1|.|50; when damaged to this percentage, health bar turns yellow"},
    {10069, "I1|.|4; distance around drop zone flair that map reveals itself"},
    {10070, "BY|N|Y; Show enemy health bar graph when selected?"},
    {10071, "I1|.|3; gravity constant for ballistic projectiles"},
    {10072, "R0|.|.1; average minutes between infantry performing idle actions"},
    {10073, "R0|.|.6; time duration of multiplayer messages displayed over map"},
    {10074, "R0|.|.06; minutes that movie recorder will record when activated (debug version only)"},
    {10075, "BY|N|N; Show true names over civilians and civilian buildings?"},
    {10076, "R0|.|.03; delay between scenario end and ending movie [keep the delay short]"},
    {10077, "I1|.|4; minutes between each shroud creep process [0 means no shadow creep]"},
    {10078, "I1|.|2; minutes between EVA repeating advice to the player"},
    {10079, "I1|.|2; if mission timer is less than this many minutes, then display in red"},
    {10080, "BY|N|Y; Flash the power bar when power is low?"},
    {10081, "BY|N|N; Should helicopter shuffle position between shots"},
    {10082, "I1|.|2; multiplier to threat target value when enemy is close to friendly base"},
    {10083, "R0|.|.25; minutes delay between sending response teams to deal with base threat"},
    {10084, "R0|.|2.75; If distance to destination less than this, then abort movement if otherwise b"},
    {10085, "I1|.|1; minutes between applying trivial structure damage when low on power"},
    {10086, "R0|.|1; multiplier to overall game object movement speed [the factory file spells it GameSpeeBias, which the game never reads]"},
    {10087, "I1|.|16; maximum radius to scan for alternate landing zone if otherwise occupied"},
    {10088, "BY|N|Y; Are friendly units smart enough to avoid friendly mines?"},
    {10089, "R0|.|2.0; radius distance (cells) that team members may stray without causing regroup ac"},
    {10090, "R0|.|.02; forced delay that subs will remain on surface before allowing to submerge"},
    {10091, "I1|.|2; minutes that suspended teams will remain suspended"},
    {10092, "I1|.|20; teams with less than this priority will suspend during base defense ops"},
    {10093, "R0|.|.6; interval between checking for and creating teams"},
    {10094, "BY|N|N; Allow 5 difficulty settings instead of only 3 settings?"},
    {10095, "BY|N|N; Allow construction yard to undeploy back into MCV?"},

    // Key descriptors: MultiplayerDefaults
    {10115, "I1|.|10000; Money"},
    {10116, "I1|.|10000; Maximum Money each payer starts with"},
    {10117, "BY|N.|N; Shroud Regrow, the discovered teriroy will slowly be reshrouded"},
    {10118, "BY|N|Y; Bases are assigned if yes or the player appears randomly on the map"},
    {10119, "BY|N|Y; Ore Regenerates during the game"},
    {10120, "BY|N|Y; Crates Appear during the game"},
    {10121, "BY|N|N;AI playing enabled for the game"},
    {10122, "BY|N|N; Capture Flag game, first to capture the flag wins"},

    // Key descriptors: Recharge
    {10123, "I0|.|7; Time in minutes for the Chronosphere to recharge"},
    {10124, "I1|.|8; Time in minutes for the GPS Satellite to be launched"},
    {10125, "I1|.|11; Time in minutes for the Iron curtain Invulnerability device to be ready"},
    {10126, "I0|.|13; Time in minutes for the Nuclear missile to be ready"},
    {10127, "I1|.|14; Time in minutes to for  Parachute bombs to be ready"},
    {10128, "I1|.|7; Time in minutes for Paratroopers to be ready"},
    {10129, "I1|.|14; Time in minutes for the Para-saboteur to be ready"},
    {10130, "I1|.|10; Time in minutes Sonar pulse (detect subs) to be ready"},
    {10131, "I1|.|3; Time in minutes for the spy plane to be ready for a Recon mission"},

    // Key descriptors: AI
    {10152, "I1|.|3; Average delay between computer attacks"},
    {10153, "I1|.|5; Average delay time before computer begins first attack"},
    {10154, "R0|.|.016; Minute interval between scanning for enemys while patrolling."},
    {10155, "I1|.|100; Structure repair will not begin if available cash falls below this amount."},
    {10156, "R0|.|.01; Delay (minutes) between retrying when path is blocked."},
    {10157, "I1|.|6; Cell radius to scan when harvesting a single patch of ore"},
    {10158, "I1|.|48; Cells radius to scan when looking for a new ore patch to harvest"},
    {10159, "I1|.|5; Average minutes between creating an 'autocreate' team"},
    {10160, "I1|.|3000; Always build infantry if cash reserve is greater than this"},
    {10161, "I1|.|1; Build infantry if building count times this number is less than current infantry"},
    {10162, "I1|.|50; Build power plants until power surplus is at least this amount"},
    {10163, "I1|.|3; Computer base size can be no larger than the largest human opponent, plus this q"},
    {10164, "R0|.|.16; Ratio of base that should be composed of refineries"},
    {10165, "I1|.|4; Never build more than this many refineries"},
    {10166, "R0|.|.16; Ratio of base that should be composed of barracks"},
    {10167, "I1|.|2; Never build more than this many barracks"},
    {10168, "R0|.|.1; Ratio of base that should be composed of war factories"},
    {10169, "I1|.|2; Never build more than this many war factories"},
    {10170, "R0|.|.4; Ratio of base that should be defensive structures"},
    {10171, "I1|.|40; Maximum number of defensive buildings to build"},
    {10172, "R0|.|.14; Ratio of base that should be anti-aircraft defense"},
    {10173, "I1|.|10; Maximum number of anti-aircraft buildings to build"},
    {10174, "R0|.|.16; Ratio of base that should be telsa coils"},
    {10175, "I1|.|10; Maximum number of tesla coils to build"},
    {10176, "R0|.|.12; Ratio of base that should be composed of helipads"},
    {10177, "I1|.|5; Maximum number of helipads to build"},
    {10178, "R0|.|.12; Ratio of base that should be composed of airstrips"},
    {10179, "I1|.|5; Maximum number of airstrips to build"},
    {10180, "BY|N|Y; When more than one human in game, computer player goes to 'easy' mode"},
    {10181, "BY|N|Y; Will computer players ally with each other if the situation looks bleak"},
    {10182, "P1|100|75; Sell buildings to raise power level if it falls below this percentage"},

    // Key descriptors: IQ
    {10183, "I1|.|5; The maximum number of discrete IQ levels"},
    {10184, "I1|.|4; Super weapons are automatically fired by computer"},
    {10185, "I1|.|4; Building/unit production is automatically controlled by computer"},
    {10186, "I1|.|4; Newly produced units start in guard area mode"},
    {10187, "I1|.|1; Allowed to choose repair or sell of damaged buildings"},
    {10188, "I1|.|2; Automatically try to crush antogonists if possible"},
    {10189, "I1|.|3; Will scatter from incoming threats [grenades and such]"},
    {10190, "I1|.|4; Will consider contents of transport when picking good target"},
    {10191, "I1|.|4; Automatically replace aircraft or helicopters"},
    {10192, "I1|.|2; Automatically replace lost harvesters"},
    {10193, "I1|.|2; Allowed to sell buildings"},

    // Key descriptors: the countries, seven per country
    {10194, "R0|.|1.0;~8000 Firepower"},
    {10195, "R0|.|1.0;~8001 Groundspeed"},
    {10196, "R0|.|1.0;~8002 Airspeed"},
    {10197, "R0|.|1.0;~8003 Armour"},
    {10198, "R0|.|1.0;~8004 ROF"},
    {10199, "R0|.|1.0;~8005 Cost"},
    {10200, "R0|.|1.0;~8006 BuildTime"},
    {10201, "R0|.|1.0;~8000 Firepower"},
    {10202, "R0|.|1.0;~8001 Groundspeed"},
    {10203, "R0|.|1.0;~8002 Airspeed"},
    {10204, "R0|.|1.0;~8003 Armour"},
    {10205, "R0|.|1.0;~8004 ROF"},
    {10206, "R0|.|1.0;~8005 Cost"},
    {10207, "R0|.|1.0;~8006 BuildTime"},
    {10209, "R0|.|1.0;~8000 Firepower"},
    {10210, "R0|.|1.0;~8001 Groundspeed"},
    {10211, "R0|.|1.0;~8002 Airspeed"},
    {10212, "R0|.|1.0;~8003 Armour"},
    {10213, "R0|.|1.0;~8004 ROF"},
    {10214, "R0|.|1.0;~8005 Cost"},
    {10215, "R0|.|1.0;~8006 BuildTime"},
    {10216, "R0|.|1.0;~8000 Firepower"},
    {10217, "R0|.|1.1;~8001 Groundspeed"},
    {10218, "R0|.|1.0;~8002 Airspeed"},
    {10219, "R0|.|1.0;~8003 Armour"},
    {10220, "R0|.|1.0;~8004 ROF"},
    {10221, "R0|.|1.0;~8005 Cost"},
    {10222, "R0|.|1.0;~8006 BuildTime"},
    {10223, "R0|.|1.0;~8000 Firepower"},
    {10224, "R0|.|1.0;~8001 Groundspeed"},
    {10225, "R0|.|1.0;~8002 Airspeed"},
    {10226, "R0|.|1.0;~8003 Armour"},
    {10227, "R0|.|1.0;~8004 ROF"},
    {10228, "R0|.|0.9;~8005 Cost"},
    {10229, "R0|.|1.0;~8006 BuildTime"},
    {10230, "R0|.|1.0;~8000 Firepower"},
    {10231, "R0|.|1.0;~8001 Groundspeed"},
    {10232, "R0|.|1.0;~8002 Airspeed"},
    {10233, "R0|.|1.0;~8003 Armour"},
    {10234, "R0|.|1.0;~8004 ROF"},
    {10235, "R0|.|1.0;~8005 Cost"},
    {10236, "R0|.|1.0;~8006 BuildTime"},
    {10237, "R0|.|1.0;~8000 Firepower"},
    {10238, "R0|.|1.1;~8001 Groundspeed"},
    {10239, "R0|.|1.0;~8002 Airspeed"},
    {10240, "R0|.|1.0;~8003 Armour"},
    {10241, "R0|.|1.0;~8004 ROF"},
    {10242, "R0|.|1.0;~8005 Cost"},
    {10243, "R0|.|1.0;~8006 BuildTime"},
    {10244, "R0|.|1.0;~8000 Firepower"},
    {10245, "R0|.|1.0;~8001 Groundspeed"},
    {10246, "R0|.|1.0;~8002 Airspeed"},
    {10247, "R0|.|1.0;~8003 Armour"},
    {10248, "R0|.|1.0;~8004 ROF"},
    {10249, "R0|.|1.0;~8005 Cost"},
    {10250, "R0|.|1.0;~8006 BuildTime"},

    // Key descriptors: Easy
    {10300, "R0|.|1.2 ;multiplier to speed for all air units [larger means faster]"},
    {10301, "R0|.|1.2 ;multiplier to armor strength for all units and buildings[larger means stronger]"},
    {10302, "R0|.|.001;[Computer Only] Average delay (minutes) between initiating construction"},
    {10303, "BY|N|N;Should the computer build slower than the player"},
    {10304, "R0|.|0.8 ;Multiplier to construction time of structures [larger means faster]"},
    {10305, "BY|N|Y;[Computer Only] Should the contents of a transport be considered when picking best target"},
    {10306, "R0|.|0.8 ;multiplier to cost for all units and buildings [smaller means cheaper]"},
    {10307, "BY|N|Y;[Computer Only] Allow scanning for nearby enemy walls and destroy them"},
    {10308, "R0|.|1.2;multiplier to firepower for all weapons [larger means stronger]"},
    {10309, "R0|.|.001;[Computer Only] Average delay (minutes) between initiating building repair [larger means longer]"},
    {10310, "R0|.|0.8 ;multiplier to Rate Of Fire for all weapons [larger means slower ROF]"},
    {10311, "R0|.|1.2 ;multiplier to speed for all ground units [larger means faster]"},

    // Key descriptors: Normal
    {10320, "R0|.|1.0 ;multiplier to speed for all air units [larger means faster]"},
    {10321, "R0|.|1.0 ;multiplier to armor strength for all units and buildings [larger means stronger]"},
    {10322, "R0|.|.03;[Computer Only] Average delay (minutes) between initiating construction [larger means longer]"},
    {10323, "BY|N|Y ;Should the computer build slower than the player "},
    {10324, "R0|.|1.0 ;Multiplier to construction time of structures [larger means faster]"},
    {10325, "BY|N|Y ;[Computer Only] Should the contents of a transport be considered when picking best target"},
    {10326, "R0|.|1.0 ;multiplier to cost for all units and buildings [smaller means cheaper]"},
    {10327, "BY|N|Y ;[Computer Only] Allow scanning for nearby enemy walls and destroy them"},
    {10328, "R0|.|1.0;multiplier to firepower for all weapons [larger means stronger]"},
    {10329, "R0|.|.02;[Computer Only] Average delay (minutes) between initiating building repair [larger means longer]"},
    {10330, "R0|.|1.0 ;multiplier to Rate Of Fire for all weapons [larger means slower ROF]"},
    {10331, "R0|.|1.0 ;multiplier to speed for all ground units  [larger means faster]"},

    // Key descriptors: Difficult (the hard level)
    {10340, "R0|.|0.8 ;multiplier to speed for all air units [larger means faster]"},
    {10341, "R0|.|0.8 ;multiplier to armor strength for all units and buildings [larger means stronger]"},
    {10342, "R0|.|.1;[Computer Only] Average delay (minutes) between initiating construction"},
    {10343, "BY|N|Y;Should the computer build slower than the player"},
    {10344, "R0|.|1.0;Multiplier to construction time of structures [larger means faster]"},
    {10345, "BY|N|N;[Computer Only] Should the contents of a transport be considered when picking best target"},
    {10346, "R0|.|1.0 ;multiplier to cost for all units and buildings [smaller means cheaper]"},
    {10347, "BY|N|N ;[Computer Only] Allow scanning for nearby enemy walls and destroy them"},
    {10348, "R0|.|0.8;multiplier to firepower for all weapons [larger more stronger]"},
    {10349, "R0|.|.05;[Computer Only] Average delay (minutes) between initiating building repair [larger means longer]"},
    {10350, "R0|.|1.2;multiplier to Rate Of Fire for all weapons [larger means slower ROF]"},
    {10351, "R0|.|0.8 ;multiplier to speed for all ground units [larger means faster]"},

    // Key descriptors: Maximums
    {10400, "I1|.|8; Most players in a game (the network layer allows 8 at most)"},
    {10401, "I1|.|100; Most aircraft at once"},
    {10402, "I1|.|100; Most animations at once"},
    {10403, "I1|.|500; Most buildings at once"},
    {10404, "I1|.|50; Most projectiles in flight at once"},
    {10405, "I1|.|32; Most factories at once (32 is the least for an 8-player game)"},
    {10406, "I1|.|500; Most infantry at once"},
    {10407, "I1|.|1; Overlay types (only one is needed)"},
    {10408, "I1|.|20; Projectile types, not projectiles in flight"},
    {10409, "I1|.|1; Smudge types (only one is needed)"},
    {10410, "I1|.|60; Most teams at once"},
    {10411, "I1|.|60; Most team types"},
    {10412, "I1|.|1; Template types (only one is needed)"},
    {10413, "I1|.|500; Most trees and rocks"},
    {10414, "I1|.|80; Most trigger types"},
    {10415, "I1|.|200; Most triggers"},
    {10416, "I1|.|500; Most vehicles at once"},
    {10417, "I1|.|100; Most ships at once"},
    {10418, "I1|.|10; Warhead types, not warheads"},
    {10419, "I1|.|55; Weapon types, not weapons"},

    // Prerequisite buildings
    {14000, "none=No Prequisited Required"},
    {14001, "fact=Constuction Yard"},
    {14002, "powr=Power Plant"},
    {14003, "tent=Allied Training Center"},
    {14004, "barr=Soviet Army Barracks"},
    {14005, "proc=Ore Refinery"},
    {14006, "weap=War Factory"},
    {14007, "dome=Radar Dome"},
    {14008, "afld=Soviet Air Field"},
    {14009, "hpad=Helicopter Landing Pad"},
    {14010, "fix=Repair Depot"},
    {14011, "spen=Soviet Sub Pen"},
    {14012, "syrd=Allied Ship Yard"},
    {14013, "kenn=Dog Kennel"},
    {14014, "stek=Soviet Tech Center"},
    {14015, "atek=Allied Tech Center"},
    {14016, "tsla=Tesla Coil"}, // the expansion's units' list runs on to 14017
    {14017, "mslo=Missile Silo"},

    // Key runs of the items, one block per item, each followed by a free id
#include "core/catalogue/CatalogueRuns.inc"

    // Section names; the hard level is read from the section "Difficult"
    {60000, "General="},
    {60001, "Powerups="},
    {60002, "MultiplayerDefaults="},
    {60003, "Recharge="},
    {60004, "AI="},
    {60005, "IQ="},
    {60006, "England="},
    {60007, "Germany="},
    {60008, "France="},
    {60009, "Ukraine="},
    {60010, "USSR="},
    {60011, "Greece="},
    {60012, "Turkey="},
    {60013, "Spain="},
    {60014, "Easy="},
    {60015, "Normal="},
    {60016, "Difficult="},
    {60017, "Aftermath="}, // the expansion's own section
    {60018, "Maximums="},
    {60019, "ThemeControl="},
};

} // namespace

// kRows has static storage, so the span, and the views Catalogue keeps of each row's text, stay
// valid for the whole run of the program.
std::span<const CatalogueRow> CatalogueDataRows() {
    // The array converts to a span over its full extent, so every row is included.
    return kRows;
}

} // namespace tacticon
