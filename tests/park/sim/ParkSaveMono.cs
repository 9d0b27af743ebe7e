// The park's save records as the .NET binary serializer sees them, to check
// that saves cross between the game and the standard serializer both ways.
//   write-earlier FILE   an earlier-layout save
//   write-shared FILE    two locations whose ornament maps share keys
//   read FILE            prints a save field by field
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class PlayerData {
    public int level;
    public ulong levelProgress;
    public DateTime lastDate;
    public int currentLocation;
    public List<LocationData> locationProgressList;
    public bool sfxOn;
    public bool vibrationOn;
    public bool notificationsOn;
}

[Serializable]
public class LocationData {
    public int locationNumber;
    public int locationLevel;
    public ulong locationLevelProgress;
    public ulong softCurrency;
    public int customerFrequencyLevel;
    public int queueCapacityLevel;
    public int lobbyCapacityLevel;
    public int slidingPeriodLevel;
    public int ticketLevel;
    public int slidesLevel;
    public Dictionary<string, int> ornamentLevels;
    public int baloonLevel;
    public int iceCreamLevel;
    public int vendingMachineLevel;
    public int palmLevel;
    public int barLevel;
    public int buoyLevel;
    public int chairLevel;
    public int stonesLevel;
    public int lighthouseLevel;
    public int aquaGunLevel;
    public int lifeGuardLevel;
}

public static class ParkSaveMono {
    static LocationData Location(int number) {
        return new LocationData {
            locationNumber = number, locationLevel = 1, customerFrequencyLevel = 1, queueCapacityLevel = 1,
            lobbyCapacityLevel = 1, slidingPeriodLevel = 1, ticketLevel = 1, slidesLevel = 1,
        };
    }

    static PlayerData Earlier() {
        var first = Location(0);
        first.softCurrency = 12345678901234567890UL;
        first.customerFrequencyLevel = 3;
        first.queueCapacityLevel = 4;
        first.lobbyCapacityLevel = 5;
        first.slidingPeriodLevel = 6;
        first.ticketLevel = 7;
        first.slidesLevel = 2;
        first.ornamentLevels = new Dictionary<string, int> { { "Palm", 2 }, { "Stones", 1 } };
        first.iceCreamLevel = 3;
        first.palmLevel = 4;
        first.baloonLevel = 2;
        first.vendingMachineLevel = 1;
        first.lifeGuardLevel = 1;
        var second = Location(1);
        second.locationLevel = 3;
        second.locationLevelProgress = 77;
        second.softCurrency = 9223372036854775809UL;
        second.barLevel = 6;
        second.aquaGunLevel = 2;
        return new PlayerData {
            level = 5, levelProgress = 30,
            lastDate = new DateTime(2026, 12, 24, 9, 30, 15, DateTimeKind.Local).AddTicks(1234567),
            currentLocation = 1, locationProgressList = new List<LocationData> { first, second },
            sfxOn = true, vibrationOn = false, notificationsOn = true,
        };
    }

    static PlayerData Shared() {
        var first = Location(0);
        first.locationLevel = 12;
        first.softCurrency = ulong.MaxValue;
        first.ornamentLevels = new Dictionary<string, int> { { "Palm", 2 }, { "Bar", 9 } };
        var second = Location(1);
        second.ornamentLevels = new Dictionary<string, int> { { "Palm", 5 } };
        second.ornamentLevels["Bar"] = 1;
        second.ornamentLevels.Remove("Bar");
        return new PlayerData {
            lastDate = new DateTime(2027, 1, 2, 3, 4, 5, DateTimeKind.Utc), currentLocation = 0,
            locationProgressList = new List<LocationData> { first, second },
            sfxOn = false, vibrationOn = true, notificationsOn = false,
        };
    }

    static void Write(string path, PlayerData data) {
        using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, data);
    }

    static int B(bool value) { return value ? 1 : 0; }

    static void Print(PlayerData p) {
        Console.WriteLine("level=" + p.level);
        Console.WriteLine("levelProgress=" + p.levelProgress);
        Console.WriteLine("lastDate=" + p.lastDate.Ticks + " kind=" + p.lastDate.Kind);
        Console.WriteLine("currentLocation=" + p.currentLocation);
        Console.WriteLine("sfxOn=" + B(p.sfxOn) + " vibrationOn=" + B(p.vibrationOn) + " notificationsOn=" +
                          B(p.notificationsOn));
        for (int i = 0; i < p.locationProgressList.Count; ++i) {
            var l = p.locationProgressList[i];
            var ornaments = l.ornamentLevels == null
                ? "null"
                : string.Join(",", l.ornamentLevels.OrderBy(e => e.Key, StringComparer.Ordinal)
                                       .Select(e => e.Key + ":" + e.Value));
            Console.WriteLine("location " + i + ": number=" + l.locationNumber + " level=" + l.locationLevel +
                              " progress=" + l.locationLevelProgress + " coins=" + l.softCurrency);
            Console.WriteLine("  frequency=" + l.customerFrequencyLevel + " queue=" + l.queueCapacityLevel +
                              " lobby=" + l.lobbyCapacityLevel + " sliding=" + l.slidingPeriodLevel +
                              " ticket=" + l.ticketLevel + " slides=" + l.slidesLevel);
            Console.WriteLine("  ornaments={" + ornaments + "}");
            Console.WriteLine("  legacy=" + string.Join(",", new[] {
                l.baloonLevel, l.iceCreamLevel, l.vendingMachineLevel, l.palmLevel, l.barLevel, l.buoyLevel,
                l.chairLevel, l.stonesLevel, l.lighthouseLevel, l.aquaGunLevel, l.lifeGuardLevel }));
        }
    }

    public static int Main(string[] args) {
        Console.OutputEncoding = new System.Text.UTF8Encoding(false);
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: write-earlier|write-shared|read FILE");
            return 2;
        }
        switch (args[0]) {
            case "write-earlier": Write(args[1], Earlier()); return 0;
            case "write-shared": Write(args[1], Shared()); return 0;
            case "read":
                using (var stream = File.OpenRead(args[1])) Print((PlayerData)new BinaryFormatter().Deserialize(stream));
                return 0;
        }
        Console.Error.WriteLine("unknown mode " + args[0]);
        return 2;
    }
}
